-- Bench of one generated encoder/decoder pair and golden model. The
-- generics are what the core's top level would bind for the configured
-- width; ENC_PIPE and DEC_PIPE are the latencies the calculators promise.
--
-- The golden model is checked row by row against gold.vec. Then enc.vec and
-- dec.vec stream into the encoder and the decoder, a new row whenever the
-- previous one was taken by a clock edge with the clock enable high. The
-- response to a row must be on the outputs exactly latency enabled edges
-- after the edge that took it, so a wrong latency shows as a mismatch with a
-- neighbour row. With ENC_STALL or DEC_STALL at s > 0 the stream's clock
-- enable is low in about one cycle of s, so every register of that path must
-- hold while it is low. The result line gives the number of distinct rows
-- checked from each file.
LIBRARY ieee;
  USE ieee.std_logic_1164.all;
  USE ieee.math_real.all;
LIBRARY std;
  USE std.textio.all;
USE work.bhv_auto.all;

ENTITY tb_codec IS
  GENERIC ( DAT_WIDTH : positive := 16;
            PAR_WIDTH : positive := 5;
            ENC_PIPE1 : integer  := -1;
            ENC_PIPE2 : integer  := -1;
            ENC_PIPE  : natural  := 0;
            DEC_PIPE1 : integer  := -1;
            DEC_PIPE2 : integer  := -1;
            SYND_PIPE : natural  := 0;
            DEC_PIPE  : natural  := 0;
            ENC_STALL : natural  := 0;
            DEC_STALL : natural  := 0;
            SEED      : positive := 1 );
END tb_codec;

ARCHITECTURE bench OF tb_codec IS
  CONSTANT N : positive := DAT_WIDTH + PAR_WIDTH;
  -- Responses in flight: more than any latency the calculators give.
  CONSTANT HISTORY : positive := 8;

  SIGNAL clk   : std_logic := '0';
  SIGNAL nGrst : std_logic := '0';
  SIGNAL rst   : std_logic := '0';
  SIGNAL enc_en : std_logic := '1';
  SIGNAL dec_en : std_logic := '1';
  SIGNAL done  : boolean := false;

  SIGNAL msg      : std_logic_vector(DAT_WIDTH-1 downto 0) := (OTHERS => '0');
  SIGNAL coded    : std_logic_vector(N-1 downto 0);
  SIGNAL received : std_logic_vector(N-1 downto 0) := (OTHERS => '0');
  SIGNAL re_code  : std_logic_vector(N-1 downto 0);
  SIGNAL errFlag, correctable : std_logic;

  TYPE code_history IS ARRAY (0 TO HISTORY-1) OF std_logic_vector(N-1 downto 0);
  TYPE msg_history IS ARRAY (0 TO HISTORY-1) OF std_logic_vector(DAT_WIDTH-1 downto 0);
  TYPE flag_history IS ARRAY (0 TO HISTORY-1) OF std_logic_vector(1 downto 0);

  FUNCTION image(v : std_logic_vector) RETURN string IS
    VARIABLE text : string(1 TO v'length);
    VARIABLE pos  : positive := 1;
  BEGIN
    FOR i IN v'RANGE LOOP
      text(pos) := std_logic'image(v(i))(2);
      pos := pos + 1;
    END LOOP;
    RETURN text;
  END FUNCTION;

  -- Reads the next blank-separated field of 0/1 characters into v, most
  -- significant bit first; false at the end of the line or on a bad field.
  PROCEDURE read_bits(l : INOUT line; v : OUT std_logic_vector; good : OUT boolean) IS
    VARIABLE ch : character;
    VARIABLE ok : boolean;
    VARIABLE bits : std_logic_vector(v'length-1 downto 0);
  BEGIN
    good := false;
    LOOP
      read(l, ch, ok);
      IF NOT ok THEN RETURN; END IF;
      EXIT WHEN ch /= ' ';
    END LOOP;
    FOR i IN bits'RANGE LOOP
      IF i /= bits'left THEN
        read(l, ch, ok);
        IF NOT ok THEN RETURN; END IF;
      END IF;
      CASE ch IS
        WHEN '0' => bits(i) := '0';
        WHEN '1' => bits(i) := '1';
        WHEN OTHERS => RETURN;
      END CASE;
    END LOOP;
    v := bits;
    good := true;
  END PROCEDURE;
BEGIN
  enc : ENTITY work.zk_ham_enc
    GENERIC MAP (DAT_WIDTH => DAT_WIDTH, PAR_WIDTH => PAR_WIDTH,
                 PIPE1 => ENC_PIPE1, PIPE2 => ENC_PIPE2, ENC_PIPE => ENC_PIPE)
    PORT MAP (nGrst => nGrst, rst => rst, clk => clk, clkEn => enc_en, msg => msg, coded => coded);

  dec : ENTITY work.zk_ham_dec
    GENERIC MAP (DAT_WIDTH => DAT_WIDTH, PAR_WIDTH => PAR_WIDTH,
                 PIPE1 => DEC_PIPE1, PIPE2 => DEC_PIPE2, DEC_PIPE => DEC_PIPE, SYND_PIPE => SYND_PIPE)
    PORT MAP (nGrst => nGrst, rst => rst, clk => clk, clkEn => dec_en, coded => received,
              errFlag => errFlag, correctable => correctable, re_code => re_code);

  clk <= NOT clk AFTER 5 ns WHEN NOT done;

  run : PROCESS
    FILE gold_file : text;
    FILE enc_file  : text;
    FILE dec_file  : text;
    VARIABLE status : file_open_status;
    VARIABLE l : line;
    VARIABLE good, good2 : boolean;
    VARIABLE errors : natural := 0;
    VARIABLE gold_rows, enc_rows, dec_rows : natural := 0;
    -- *_taken counts the rows taken by enabled edges, which is also the
    -- index of the row on the inputs now; *_rows counts the rows read.
    VARIABLE enc_taken, dec_taken, enc_checked, dec_checked : natural := 0;
    VARIABLE cycle, slot : natural := 0;
    VARIABLE row : integer;
    VARIABLE seed1 : positive := SEED;
    VARIABLE seed2 : positive := 7919;
    VARIABLE enc_more, dec_more : boolean := true;
    VARIABLE index : integer;
    VARIABLE expect, got, fixed : std_logic_vector(N-1 downto 0);
    VARIABLE next_msg : std_logic_vector(DAT_WIDTH-1 downto 0);
    VARIABLE flags : std_logic_vector(1 downto 0);
    VARIABLE err_bit, corr_bit : std_logic_vector(0 downto 0);
    VARIABLE enc_msg_hist : msg_history;
    VARIABLE enc_expect, dec_in_hist, dec_expect : code_history;
    VARIABLE dec_flags : flag_history;

    PROCEDURE mismatch(text : string) IS
    BEGIN
      errors := errors + 1;
      IF errors < 20 THEN
        REPORT "MISMATCH " & text;
      ELSIF errors = 20 THEN
        REPORT "further mismatches not shown";
      END IF;
    END PROCEDURE;

    IMPURE FUNCTION enable(stall : natural) RETURN std_logic IS
      VARIABLE draw : real;
    BEGIN
      IF stall = 0 THEN RETURN '1'; END IF;
      uniform(seed1, seed2, draw);
      IF draw * real(stall) < 1.0 THEN RETURN '0'; END IF;
      RETURN '1';
    END FUNCTION;

    PROCEDURE open_or_fail(FILE f : text; name : string) IS
    BEGIN
      file_open(status, f, name, read_mode);
      ASSERT status = open_ok REPORT "cannot open " & name SEVERITY failure;
    END PROCEDURE;
  BEGIN
    -- Golden model rows.
    open_or_fail(gold_file, "gold.vec");
    WHILE NOT endfile(gold_file) LOOP
      readline(gold_file, l);
      read(l, index);
      read_bits(l, expect, good);
      ASSERT good REPORT "bad row in gold.vec" SEVERITY failure;
      got := bhv_enc(index);
      gold_rows := gold_rows + 1;
      IF got /= expect THEN
        mismatch("golden model row " & integer'image(index) & ": expected " & image(expect) & " got " & image(got));
      END IF;
    END LOOP;
    file_close(gold_file);

    open_or_fail(enc_file, "enc.vec");
    open_or_fail(dec_file, "dec.vec");
    -- Clear every stage before the first row so that no unknown value
    -- survives in a pipeline whose output is not yet checked.
    WAIT UNTIL falling_edge(clk);
    nGrst <= '1';
    WHILE enc_more OR dec_more OR enc_taken < enc_rows + ENC_PIPE OR dec_taken < dec_rows + DEC_PIPE LOOP
      WAIT UNTIL rising_edge(clk);
      WAIT FOR 1 ns;
      -- The enables still hold what the edge just passed saw.
      IF cycle > 0 AND enc_en = '1' THEN
        enc_taken := enc_taken + 1;
      END IF;
      IF cycle > 0 AND dec_en = '1' THEN
        dec_taken := dec_taken + 1;
      END IF;
      IF enc_more AND enc_taken = enc_rows THEN
        enc_more := NOT endfile(enc_file);
        IF enc_more THEN
          readline(enc_file, l);
          read_bits(l, next_msg, good);
          read_bits(l, expect, good2);
          ASSERT good AND good2 REPORT "bad row in enc.vec" SEVERITY failure;
          msg <= next_msg;
          slot := enc_rows MOD HISTORY;
          enc_msg_hist(slot) := next_msg;
          enc_expect(slot) := expect;
          enc_rows := enc_rows + 1;
        END IF;
      END IF;
      IF dec_more AND dec_taken = dec_rows THEN
        dec_more := NOT endfile(dec_file);
        IF dec_more THEN
          readline(dec_file, l);
          read_bits(l, got, good);
          read_bits(l, fixed, good2);
          ASSERT good AND good2 REPORT "bad row in dec.vec" SEVERITY failure;
          read_bits(l, err_bit, good);
          read_bits(l, corr_bit, good2);
          ASSERT good AND good2 REPORT "bad flags in dec.vec" SEVERITY failure;
          received <= got;
          slot := dec_rows MOD HISTORY;
          dec_in_hist(slot) := got;
          dec_expect(slot) := fixed;
          dec_flags(slot) := err_bit & corr_bit;
          dec_rows := dec_rows + 1;
        END IF;
      END IF;
      enc_en <= enable(ENC_STALL);
      dec_en <= enable(DEC_STALL);
      cycle := cycle + 1;

      WAIT UNTIL falling_edge(clk);
      row := enc_taken - ENC_PIPE;
      IF row >= 0 AND row < enc_rows THEN
        slot := row MOD HISTORY;
        IF row = enc_checked THEN
          enc_checked := enc_checked + 1;
        END IF;
        IF coded /= enc_expect(slot) THEN
          mismatch("encoder row " & integer'image(row) & " (latency " & integer'image(ENC_PIPE)
                   & ", cycle " & integer'image(cycle) & "): msg " & image(enc_msg_hist(slot))
                   & " expected " & image(enc_expect(slot)) & " got " & image(coded));
        END IF;
      END IF;
      row := dec_taken - DEC_PIPE;
      IF row >= 0 AND row < dec_rows THEN
        slot := row MOD HISTORY;
        IF row = dec_checked THEN
          dec_checked := dec_checked + 1;
        END IF;
        flags := errFlag & correctable;
        IF re_code /= dec_expect(slot) OR flags /= dec_flags(slot) THEN
          mismatch("decoder row " & integer'image(row) & " (latency " & integer'image(DEC_PIPE)
                   & ", cycle " & integer'image(cycle) & "): received " & image(dec_in_hist(slot))
                   & " expected re_code " & image(dec_expect(slot))
                   & " errFlag " & std_logic'image(dec_flags(slot)(1)) & " correctable " & std_logic'image(dec_flags(slot)(0))
                   & ", got " & image(re_code) & " " & std_logic'image(errFlag) & " " & std_logic'image(correctable));
        END IF;
      END IF;
    END LOOP;

    IF errors = 0 THEN
      REPORT "RESULT PASS gold=" & integer'image(gold_rows) & " enc=" & integer'image(enc_checked)
             & " dec=" & integer'image(dec_checked);
    ELSE
      REPORT "RESULT FAIL " & integer'image(errors) & " mismatches; gold=" & integer'image(gold_rows)
             & " enc=" & integer'image(enc_checked) & " dec=" & integer'image(dec_checked);
    END IF;
    done <= true;
    WAIT;
  END PROCESS;
END ARCHITECTURE bench;
