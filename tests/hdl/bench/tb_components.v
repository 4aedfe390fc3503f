// Drives wide_xor and edac_kitDelay_reg with random data and random control
// (clock enable, synchronous and asynchronous reset) and compares them every
// cycle with an ideal queue under the same control: the wide XOR must give
// the XOR of the entry LATENCY deep, the delay register (DELAY stages) the
// entry DELAY deep. Both depths come from the case table of the caller, not
// from the components.
`timescale 1ns/100ps

module tb_components;
  parameter WIDTH   = 4;
  parameter MICRO_W = 2;
  parameter PIPE1   = -1;
  parameter PIPE2   = -1;
  parameter LATENCY = 0;
  parameter DELAY   = 0;
  parameter CYCLES  = 3000;
  parameter SEED    = 1;

  reg clk = 1'b0, nGrst = 1'b0, rst = 1'b0, clkEn = 1'b1;
  reg [WIDTH-1:0] inp = {WIDTH{1'b0}};
  wire xor_out;
  wire [WIDTH-1:0] dly_out;

  wide_xor #(.WIDTH(WIDTH), .MICRO_W(MICRO_W), .PIPE1(PIPE1), .PIPE2(PIPE2))
    dut_xor (.nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), .inp(inp), .outp(xor_out));
  edac_kitDelay_reg #(.BITWIDTH(WIDTH), .DELAY(DELAY))
    dut_dly (.nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn), .inp(inp), .outp(dly_out));

  // model[d] is what d stages hold; model[0] is the live input.
  localparam DEPTH = LATENCY > DELAY ? LATENCY : DELAY;
  reg [WIDTH-1:0] model [0:DEPTH];
  integer d;
  always @* model[0] = inp;
  always @(posedge clk or negedge nGrst)
    for (d = DEPTH; d >= 1; d = d - 1)
      if (!nGrst || rst)
        model[d] <= {WIDTH{1'b0}};
      else if (clkEn)
        model[d] <= model[d-1];

  integer errors = 0, checks = 0, seed = SEED, cycle, bit_index;

  task check(input [8*12-1:0] when);
    begin
      checks = checks + 1;
      if (dly_out !== model[DELAY] || xor_out !== ^model[LATENCY]) begin
        errors = errors + 1;
        if (errors <= 10)
          $display("MISMATCH %0s cycle %0d WIDTH=%0d MICRO_W=%0d PIPE1=%0d PIPE2=%0d DELAY=%0d: xor expected %b got %b, delay expected %h got %h",
                   when, cycle, WIDTH, MICRO_W, PIPE1, PIPE2, DELAY, ^model[LATENCY], xor_out, model[DELAY], dly_out);
      end
    end
  endtask

  always #5 clk = ~clk;

  initial begin
    #12 nGrst = 1'b1;
    for (cycle = 0; cycle < CYCLES; cycle = cycle + 1) begin
      @(posedge clk) #1;
      for (bit_index = 0; bit_index < WIDTH; bit_index = bit_index + 1)
        inp[bit_index] = $random(seed);
      // Mostly enabled so data flows; stalls and resets often enough that
      // every stage sees them with data in flight.
      clkEn = ($random(seed) & 3) != 0;
      rst   = ($random(seed) & 31) == 0;
      @(negedge clk) check("settled");
      if (($random(seed) & 63) == 0) begin
        #1 nGrst = 1'b0;
        #1 check("async reset");
        #1 nGrst = 1'b1;
      end
    end
    if (errors == 0)
      $display("RESULT PASS %0d checks", checks);
    else
      $display("RESULT FAIL %0d of %0d checks", errors, checks);
    $finish;
  end
endmodule
