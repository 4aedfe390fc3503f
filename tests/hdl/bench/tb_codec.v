// Bench of one generated encoder/decoder pair and golden model. The
// parameters are what the core's top level would bind for the configured
// width; ENC_DLY and DEC_DLY are the latencies the calculators promise.
//
// The golden model is checked row by row against gold.vec. Then enc.vec and
// dec.vec stream into the encoder and the decoder, a new row whenever the
// previous one was taken by a clock edge with the clock enable high. The
// response to a row must be on the outputs exactly latency enabled edges
// after the edge that took it, so a wrong latency shows as a mismatch with a
// neighbour row. With ENC_STALL or DEC_STALL at s > 0 the stream's clock
// enable is low in about one cycle of s, so every register of that path must
// hold while it is low. The result line gives the number of distinct rows
// checked from each file.
`timescale 1ns/100ps

module tb_codec;
  parameter DAT_WIDTH = 16;
  parameter PAR_WIDTH = 5;
  parameter ENC_PIPE1 = -1;
  parameter ENC_PIPE2 = -1;
  parameter ENC_DLY   = 0;
  parameter DEC_PIPE1 = -1;
  parameter DEC_PIPE2 = -1;
  parameter DEC_SYND  = 0;
  parameter DEC_DLY   = 0;
  parameter ENC_STALL = 0;
  parameter DEC_STALL = 0;
  parameter SEED      = 1;

  localparam N = DAT_WIDTH + PAR_WIDTH;
  // Responses in flight: more than any latency the calculators give.
  localparam HISTORY = 8;

  reg clk = 1'b0, nGrst = 1'b0, rst = 1'b0;
  reg enc_en = 1'b1, dec_en = 1'b1;

  reg  [DAT_WIDTH-1:0] msg = {DAT_WIDTH{1'b0}};
  wire [N-1:0] coded;
  zk_ham_enc_vlog #(.DAT_WIDTH(DAT_WIDTH), .PAR_WIDTH(PAR_WIDTH),
                    .PIPE1(ENC_PIPE1), .PIPE2(ENC_PIPE2))
    enc (.nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(enc_en), .msg(msg), .coded(coded));

  reg  [N-1:0] received = {N{1'b0}};
  wire [N-1:0] re_code;
  wire errFlag, correctable;
  zk_ham_dec_vlog #(.DAT_WIDTH(DAT_WIDTH), .PAR_WIDTH(PAR_WIDTH), .DEC_DLY(DEC_DLY),
                    .PIPE1(DEC_PIPE1), .PIPE2(DEC_PIPE2), .SYND_PIPE(DEC_SYND))
    dec (.nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(dec_en), .coded(received),
         .re_code(re_code), .errFlag(errFlag), .correctable(correctable));

  reg  [DAT_WIDTH-1:0] gold_msg = {DAT_WIDTH{1'b0}};
  wire [N-1:0] gold_code;
  bhv_enc_vlog gold (.msg(gold_msg), .coded(gold_code));

  always #5 clk = ~clk;

  integer errors = 0;
  task mismatch;
    begin
      errors = errors + 1;
      if (errors == 20)
        $display("further mismatches not shown");
    end
  endtask

  // Golden model rows.
  integer gold_fd, gold_rows = 0, gold_index, scanned;
  reg [N-1:0] gold_expect;
  task check_golden;
    begin
      gold_fd = $fopen("gold.vec", "r");
      if (gold_fd == 0) begin
        $display("cannot open gold.vec");
        $finish;
      end
      while ($fscanf(gold_fd, "%d %b\n", gold_index, gold_expect) == 2) begin
        // The message port has DAT_WIDTH bits; rows past 2**DAT_WIDTH
        // cannot be addressed from it.
        if (DAT_WIDTH >= 31 || gold_index < (1 << DAT_WIDTH)) begin
          gold_msg = gold_index;
          #1;
          gold_rows = gold_rows + 1;
          if (gold_code !== gold_expect) begin
            mismatch;
            if (errors < 20)
              $display("MISMATCH golden model row %0d: expected %b got %b", gold_index, gold_expect, gold_code);
          end
        end
      end
      $fclose(gold_fd);
    end
  endtask

  // Streams. *_taken counts the rows taken by enabled edges, which is also
  // the index of the row on the inputs now; *_rows counts the rows read.
  integer enc_fd, dec_fd, enc_rows = 0, dec_rows = 0, enc_taken = 0, dec_taken = 0;
  integer enc_checked = 0, dec_checked = 0, row, slot, cycle = 0, seed = SEED;
  reg enc_more = 1'b1, dec_more = 1'b1;
  reg [DAT_WIDTH-1:0] next_msg;
  reg [N-1:0] next_code, next_received, next_fixed;
  reg next_err, next_corr;
  reg [DAT_WIDTH-1:0] enc_msg_hist [0:HISTORY-1];
  reg [N-1:0] enc_expect [0:HISTORY-1];
  reg [N-1:0] dec_in_hist [0:HISTORY-1];
  reg [N-1:0] dec_expect [0:HISTORY-1];
  reg [1:0] dec_flags [0:HISTORY-1];

  function enable;
    input integer stall;
    begin
      enable = stall <= 0 || ($random(seed) & 32'h7fffffff) % stall != 0;
    end
  endfunction

  initial begin
    check_golden;
    enc_fd = $fopen("enc.vec", "r");
    dec_fd = $fopen("dec.vec", "r");
    if (enc_fd == 0 || dec_fd == 0) begin
      $display("cannot open enc.vec or dec.vec");
      $finish;
    end
    // Clear every stage before the first row so that no unknown value
    // survives in a pipeline whose output is not yet checked.
    @(negedge clk) nGrst = 1'b1;
    while (enc_more || dec_more || enc_taken < enc_rows + ENC_DLY || dec_taken < dec_rows + DEC_DLY) begin
      @(posedge clk) #1;
      // The enables still hold what the edge just passed saw.
      if (cycle > 0 && enc_en)
        enc_taken = enc_taken + 1;
      if (cycle > 0 && dec_en)
        dec_taken = dec_taken + 1;
      if (enc_more && enc_taken == enc_rows) begin
        if ($fscanf(enc_fd, "%b %b\n", next_msg, next_code) == 2) begin
          msg = next_msg;
          slot = enc_rows % HISTORY;
          enc_msg_hist[slot] = next_msg;
          enc_expect[slot] = next_code;
          enc_rows = enc_rows + 1;
        end else
          enc_more = 1'b0;
      end
      if (dec_more && dec_taken == dec_rows) begin
        if ($fscanf(dec_fd, "%b %b %b %b\n", next_received, next_fixed, next_err, next_corr) == 4) begin
          received = next_received;
          slot = dec_rows % HISTORY;
          dec_in_hist[slot] = next_received;
          dec_expect[slot] = next_fixed;
          dec_flags[slot] = {next_err, next_corr};
          dec_rows = dec_rows + 1;
        end else
          dec_more = 1'b0;
      end
      enc_en = enable(ENC_STALL);
      dec_en = enable(DEC_STALL);
      cycle = cycle + 1;

      @(negedge clk);
      row = enc_taken - ENC_DLY;
      if (row >= 0 && row < enc_rows) begin
        slot = row % HISTORY;
        if (row == enc_checked)
          enc_checked = enc_checked + 1;
        if (coded !== enc_expect[slot]) begin
          mismatch;
          if (errors < 20)
            $display("MISMATCH encoder row %0d (latency %0d, cycle %0d): msg %b expected %b got %b",
                     row, ENC_DLY, cycle, enc_msg_hist[slot], enc_expect[slot], coded);
        end
      end
      row = dec_taken - DEC_DLY;
      if (row >= 0 && row < dec_rows) begin
        slot = row % HISTORY;
        if (row == dec_checked)
          dec_checked = dec_checked + 1;
        if (re_code !== dec_expect[slot] || {errFlag, correctable} !== dec_flags[slot]) begin
          mismatch;
          if (errors < 20)
            $display("MISMATCH decoder row %0d (latency %0d, cycle %0d): received %b expected re_code %b errFlag %b correctable %b, got %b %b %b",
                     row, DEC_DLY, cycle, dec_in_hist[slot], dec_expect[slot], dec_flags[slot][1], dec_flags[slot][0],
                     re_code, errFlag, correctable);
        end
      end
    end
    if (errors == 0)
      $display("RESULT PASS gold=%0d enc=%0d dec=%0d", gold_rows, enc_checked, dec_checked);
    else
      $display("RESULT FAIL %0d mismatches; gold=%0d enc=%0d dec=%0d", errors, gold_rows, enc_checked, dec_checked);
    $finish;
  end
endmodule
