// Test-only model of the core's delay register: DELAY register stages of
// BITWIDTH bits between inp and outp; DELAY 0 is a plain wire.
// nGrst clears every stage at once (active low), rst clears them on the next
// clock edge even while clkEn is low, and clkEn holds every stage when low.
`timescale 1ns/100ps

module edac_kitDelay_reg (nGrst, rst, clk, clkEn, inp, outp);
  parameter BITWIDTH = 1;
  parameter DELAY    = 1;

  input nGrst, rst, clk, clkEn;
  input  [BITWIDTH-1:0] inp;
  output [BITWIDTH-1:0] outp;

  // Stage s reads tap s and drives tap s+1; tap 0 is the input.
  wire [BITWIDTH*(DELAY+1)-1:0] tap;
  assign tap[BITWIDTH-1:0] = inp;

  genvar s;
  generate
    for (s = 0; s < DELAY; s = s + 1) begin : stage
      reg [BITWIDTH-1:0] q;
      always @(posedge clk or negedge nGrst)
        if (!nGrst)
          q <= {BITWIDTH{1'b0}};
        else if (rst)
          q <= {BITWIDTH{1'b0}};
        else if (clkEn)
          q <= tap[s*BITWIDTH +: BITWIDTH];
      assign tap[(s+1)*BITWIDTH +: BITWIDTH] = q;
    end
  endgenerate

  assign outp = tap[DELAY*BITWIDTH +: BITWIDTH];
endmodule
