-- Test-only stand-in for the core's package: the generated encoder and
-- decoder take the delay register's declaration from here and declare the
-- wide XOR themselves.
LIBRARY ieee;
  USE ieee.std_logic_1164.all;

PACKAGE edac_rtl_pack IS
  -- DELAY is natural, not a narrower range: the decoder binds it to its own
  -- unconstrained integer generic and the syndrome stage binds it to 1.
  COMPONENT edac_kitDelay_reg IS
    GENERIC ( BITWIDTH : positive := 1;
              DELAY    : natural  := 1 );
    PORT (
      nGrst : IN  std_logic;
      rst   : IN  std_logic;
      clk   : IN  std_logic;
      clkEn : IN  std_logic;
      inp   : IN  std_logic_vector(BITWIDTH-1 downto 0);
      outp  : OUT std_logic_vector(BITWIDTH-1 downto 0) );
  END COMPONENT;
END edac_rtl_pack;
