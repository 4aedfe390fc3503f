-- Test-only model of the core's wide XOR: the XOR of all WIDTH inputs as a
-- tree of MICRO_W-input gates, with a register stage after tree level PIPE1
-- and one after level PIPE2 (level 0 is the inputs, -1 asks for no stage).
-- The registers behave like edac_kitDelay_reg, which they are.
--
-- The core aligns its data path by counting the non-negative positions, so
-- every such position must cost exactly one clock: equal positions stack two
-- stages, and a position past the last level registers the output.
--
-- The generics repeat the component declaration that the generated encoder
-- and decoder write, so that default binding finds this entity.
LIBRARY ieee;
  USE ieee.std_logic_1164.all;
USE work.edac_rtl_pack.all;

ENTITY wide_xor IS
  GENERIC ( WIDTH   : positive := 2;
            MICRO_W : natural  := 2;
            PIPE1   : integer range -1 to 5 := 0;
            PIPE2   : integer range -1 to 5 := 0 );
  PORT (
    nGrst : IN  std_logic;
    rst   : IN  std_logic;
    clk   : IN  std_logic;
    clkEn : IN  std_logic;
    inp   : IN  std_logic_vector(WIDTH-1 downto 0);
    outp  : OUT std_logic );
END wide_xor;

ARCHITECTURE rtl OF wide_xor IS
  FUNCTION levels_for(inputs, fan : positive) RETURN natural IS
    VARIABLE reach : positive := 1;
    VARIABLE count : natural := 0;
  BEGIN
    WHILE reach < inputs LOOP
      reach := reach * fan;
      count := count + 1;
    END LOOP;
    RETURN count;
  END FUNCTION;

  FUNCTION fan_in(requested : natural) RETURN positive IS
  BEGIN
    IF requested < 2 THEN RETURN 2; END IF;
    RETURN requested;
  END FUNCTION;

  FUNCTION minimum(a, b : integer) RETURN integer IS
  BEGIN
    IF a < b THEN RETURN a; END IF;
    RETURN b;
  END FUNCTION;

  FUNCTION stages_at(level, stage1, stage2 : integer) RETURN natural IS
    VARIABLE count : natural := 0;
  BEGIN
    IF stage1 = level THEN count := count + 1; END IF;
    IF stage2 = level THEN count := count + 1; END IF;
    RETURN count;
  END FUNCTION;

  -- A fan-in below two would never shrink the tree.
  CONSTANT BASE   : positive := fan_in(MICRO_W);
  CONSTANT LEVELS : natural  := levels_for(WIDTH, BASE);
  -- The inputs are padded with zeros to a full tree so that every gate has
  -- exactly BASE inputs; the padding does not change the XOR.
  CONSTANT SPAN   : positive := BASE ** LEVELS;
  CONSTANT STAGE1 : integer  := minimum(PIPE1, LEVELS);
  CONSTANT STAGE2 : integer  := minimum(PIPE2, LEVELS);

  -- Only the first SPAN / BASE**l nodes of level l carry values.
  TYPE level_array IS ARRAY (0 TO LEVELS) OF std_logic_vector(SPAN-1 downto 0);
  SIGNAL node   : level_array;   -- level values before their stages
  SIGNAL staged : level_array;   -- level values after their stages
BEGIN
  node(0)(WIDTH-1 downto 0) <= inp;
  gen_pad : IF SPAN > WIDTH GENERATE
    node(0)(SPAN-1 downto WIDTH) <= (OTHERS => '0');
  END GENERATE;

  gen_level : FOR l IN 0 TO LEVELS GENERATE
    CONSTANT NODES : positive := SPAN / BASE ** l;
  BEGIN
    stages : edac_kitDelay_reg
      GENERIC MAP (BITWIDTH => NODES, DELAY => stages_at(l, STAGE1, STAGE2))
      PORT MAP (nGrst => nGrst, rst => rst, clk => clk, clkEn => clkEn,
                inp  => node(l)(NODES-1 downto 0),
                outp => staged(l)(NODES-1 downto 0));
    gen_idle : IF NODES < SPAN GENERATE
      staged(l)(SPAN-1 downto NODES) <= (OTHERS => '0');
    END GENERATE;

    gen_gates : IF l < LEVELS GENERATE
      gen_gate : FOR g IN 0 TO NODES / BASE - 1 GENERATE
        PROCESS (staged(l))
          VARIABLE acc : std_logic;
        BEGIN
          acc := '0';
          FOR b IN 0 TO BASE - 1 LOOP
            acc := acc XOR staged(l)(g*BASE + b);
          END LOOP;
          node(l+1)(g) <= acc;
        END PROCESS;
      END GENERATE;
      node(l+1)(SPAN-1 downto NODES / BASE) <= (OTHERS => '0');
    END GENERATE;
  END GENERATE;

  outp <= staged(LEVELS)(0);
END ARCHITECTURE rtl;
