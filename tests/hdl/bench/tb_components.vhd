-- Drives wide_xor and edac_kitDelay_reg with random data and random control
-- (clock enable, synchronous and asynchronous reset) and compares them every
-- cycle with an ideal queue under the same control: the wide XOR must give
-- the XOR of the entry LATENCY deep, the delay register (DELAY stages) the
-- entry DELAY deep. Both depths come from the case table of the caller, not
-- from the components.
LIBRARY ieee;
  USE ieee.std_logic_1164.all;
  USE ieee.math_real.all;
USE work.edac_rtl_pack.all;

ENTITY tb_components IS
  GENERIC ( WIDTH   : positive := 4;
            MICRO_W : natural  := 2;
            PIPE1   : integer  := -1;
            PIPE2   : integer  := -1;
            LATENCY : natural  := 0;
            DELAY   : natural  := 0;
            CYCLES  : positive := 3000;
            SEED    : positive := 1 );
END tb_components;

ARCHITECTURE bench OF tb_components IS
  COMPONENT wide_xor IS
    GENERIC ( WIDTH   : positive := 2;
              MICRO_W : natural  := 2;
              PIPE1   : integer range -1 to 5 := 0;
              PIPE2   : integer range -1 to 5 := 0 );
    PORT ( nGrst, rst, clk, clkEn : IN std_logic;
           inp  : IN  std_logic_vector(WIDTH-1 downto 0);
           outp : OUT std_logic );
  END COMPONENT;

  SIGNAL clk   : std_logic := '0';
  SIGNAL nGrst : std_logic := '0';
  SIGNAL rst   : std_logic := '0';
  SIGNAL clkEn : std_logic := '1';
  SIGNAL inp   : std_logic_vector(WIDTH-1 downto 0) := (OTHERS => '0');
  SIGNAL xor_out : std_logic;
  SIGNAL dly_out : std_logic_vector(WIDTH-1 downto 0);
  SIGNAL done  : boolean := false;

  FUNCTION larger(a, b : natural) RETURN natural IS
  BEGIN
    IF a > b THEN RETURN a; END IF;
    RETURN b;
  END FUNCTION;

  -- model(d) is what d stages hold; model(0) is the live input.
  CONSTANT DEPTH : natural := larger(LATENCY, DELAY);
  TYPE model_array IS ARRAY (0 TO DEPTH) OF std_logic_vector(WIDTH-1 downto 0);
  SIGNAL model : model_array := (OTHERS => (OTHERS => '0'));

  FUNCTION xor_all(v : std_logic_vector) RETURN std_logic IS
    VARIABLE acc : std_logic := '0';
  BEGIN
    FOR i IN v'RANGE LOOP
      acc := acc XOR v(i);
    END LOOP;
    RETURN acc;
  END FUNCTION;
BEGIN
  dut_xor : wide_xor
    GENERIC MAP (WIDTH => WIDTH, MICRO_W => MICRO_W, PIPE1 => PIPE1, PIPE2 => PIPE2)
    PORT MAP (nGrst => nGrst, rst => rst, clk => clk, clkEn => clkEn, inp => inp, outp => xor_out);
  dut_dly : edac_kitDelay_reg
    GENERIC MAP (BITWIDTH => WIDTH, DELAY => DELAY)
    PORT MAP (nGrst => nGrst, rst => rst, clk => clk, clkEn => clkEn, inp => inp, outp => dly_out);

  clk <= NOT clk AFTER 5 ns WHEN NOT done;

  model(0) <= inp;
  gen_model : FOR d IN 1 TO DEPTH GENERATE
    PROCESS (clk, nGrst)
    BEGIN
      IF nGrst = '0' THEN
        model(d) <= (OTHERS => '0');
      ELSIF rising_edge(clk) THEN
        IF rst = '1' THEN
          model(d) <= (OTHERS => '0');
        ELSIF clkEn = '1' THEN
          model(d) <= model(d-1);
        END IF;
      END IF;
    END PROCESS;
  END GENERATE;

  stimulus : PROCESS
    VARIABLE seed1 : positive := SEED;
    VARIABLE seed2 : positive := 7919;
    VARIABLE draw  : real;
    VARIABLE errors, checks : natural := 0;

    PROCEDURE check(what : string; cycle : natural) IS
    BEGIN
      checks := checks + 1;
      IF dly_out /= model(DELAY) OR xor_out /= xor_all(model(LATENCY)) THEN
        errors := errors + 1;
        IF errors <= 10 THEN
          REPORT "MISMATCH " & what & " cycle " & integer'image(cycle)
            & " WIDTH=" & integer'image(WIDTH) & " MICRO_W=" & integer'image(MICRO_W)
            & " PIPE1=" & integer'image(PIPE1) & " PIPE2=" & integer'image(PIPE2)
            & " DELAY=" & integer'image(DELAY)
            & ": xor expected " & std_logic'image(xor_all(model(LATENCY)))
            & " got " & std_logic'image(xor_out)
            & ", delay output " & boolean'image(dly_out = model(DELAY));
        END IF;
      END IF;
    END PROCEDURE;

    IMPURE FUNCTION chance(one_in : positive) RETURN boolean IS
    BEGIN
      uniform(seed1, seed2, draw);
      RETURN draw * real(one_in) < 1.0;
    END FUNCTION;
  BEGIN
    WAIT FOR 12 ns;
    nGrst <= '1';
    FOR cycle IN 0 TO CYCLES - 1 LOOP
      WAIT UNTIL rising_edge(clk);
      WAIT FOR 1 ns;
      FOR b IN inp'RANGE LOOP
        IF chance(2) THEN inp(b) <= '1'; ELSE inp(b) <= '0'; END IF;
      END LOOP;
      -- Mostly enabled so data flows; stalls and resets often enough that
      -- every stage sees them with data in flight.
      IF chance(4) THEN clkEn <= '0'; ELSE clkEn <= '1'; END IF;
      IF chance(32) THEN rst <= '1'; ELSE rst <= '0'; END IF;
      WAIT UNTIL falling_edge(clk);
      check("settled", cycle);
      IF chance(64) THEN
        WAIT FOR 1 ns;
        nGrst <= '0';
        WAIT FOR 1 ns;
        check("async reset", cycle);
        WAIT FOR 1 ns;
        nGrst <= '1';
      END IF;
    END LOOP;
    IF errors = 0 THEN
      REPORT "RESULT PASS " & integer'image(checks) & " checks";
    ELSE
      REPORT "RESULT FAIL " & integer'image(errors) & " of " & integer'image(checks) & " checks";
    END IF;
    done <= true;
    WAIT;
  END PROCESS;
END ARCHITECTURE bench;
