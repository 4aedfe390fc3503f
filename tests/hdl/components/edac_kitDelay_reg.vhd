-- Test-only model of the core's delay register: DELAY register stages of
-- BITWIDTH bits between inp and outp; DELAY 0 is a plain wire.
-- nGrst clears every stage at once (active low), rst clears them on the next
-- clock edge even while clkEn is low, and clkEn holds every stage when low.
LIBRARY ieee;
  USE ieee.std_logic_1164.all;

ENTITY edac_kitDelay_reg IS
  GENERIC ( BITWIDTH : positive := 1;
            DELAY    : natural  := 1 );
  PORT (
    nGrst : IN  std_logic;
    rst   : IN  std_logic;
    clk   : IN  std_logic;
    clkEn : IN  std_logic;
    inp   : IN  std_logic_vector(BITWIDTH-1 downto 0);
    outp  : OUT std_logic_vector(BITWIDTH-1 downto 0) );
END edac_kitDelay_reg;

ARCHITECTURE rtl OF edac_kitDelay_reg IS
  -- Tap 0 is the input, tap s the output of stage s.
  TYPE tap_array IS ARRAY (0 TO DELAY) OF std_logic_vector(BITWIDTH-1 downto 0);
  SIGNAL tap : tap_array;
BEGIN
  tap(0) <= inp;

  gen_stage : FOR s IN 1 TO DELAY GENERATE
    PROCESS (clk, nGrst)
    BEGIN
      IF nGrst = '0' THEN
        tap(s) <= (OTHERS => '0');
      ELSIF rising_edge(clk) THEN
        IF rst = '1' THEN
          tap(s) <= (OTHERS => '0');
        ELSIF clkEn = '1' THEN
          tap(s) <= tap(s-1);
        END IF;
      END IF;
    END PROCESS;
  END GENERATE;

  outp <= tap(DELAY);
END ARCHITECTURE rtl;
