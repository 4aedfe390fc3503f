// Test-only model of the core's wide XOR: the XOR of all WIDTH inputs as a
// tree of MICRO_W-input gates, with a register stage after tree level PIPE1
// and one after level PIPE2 (level 0 is the inputs, -1 asks for no stage).
// The registers behave like edac_kitDelay_reg, which they are.
//
// The core aligns its data path by counting the non-negative positions, so
// every such position must cost exactly one clock: equal positions stack two
// stages, and a position past the last level registers the output.
`timescale 1ns/100ps

module wide_xor (nGrst, rst, clk, clkEn, inp, outp);
  parameter WIDTH   = 2;
  parameter MICRO_W = 2;
  parameter PIPE1   = 0;
  parameter PIPE2   = 0;

  input nGrst, rst, clk, clkEn;
  input  [WIDTH-1:0] inp;
  output outp;

  // A fan-in below two would never shrink the tree.
  localparam BASE   = MICRO_W < 2 ? 2 : MICRO_W;
  localparam LEVELS = levels(WIDTH, BASE);
  // The inputs are padded with zeros to a full tree so that every gate has
  // exactly BASE inputs; the padding does not change the XOR.
  localparam SPAN   = power(BASE, LEVELS);
  localparam STAGE1 = PIPE1 > LEVELS ? LEVELS : PIPE1;
  localparam STAGE2 = PIPE2 > LEVELS ? LEVELS : PIPE2;

  function integer levels;
    input integer width, base;
    integer reach;
    begin
      levels = 0;
      for (reach = 1; reach < width; reach = reach * base)
        levels = levels + 1;
    end
  endfunction

  function integer power;
    input integer base, exponent;
    integer e;
    begin
      power = 1;
      for (e = 0; e < exponent; e = e + 1)
        power = power * base;
    end
  endfunction

  // Each level has nets of its own so that a change wakes only the gates of
  // the next level; one net for the whole tree woke every gate on every
  // change and made the wide benches several times slower. Every level has
  // SPAN/BASE gates: those past its live nodes see zeros and give zeros.
  genvar l, g;
  generate
    for (l = 0; l <= LEVELS; l = l + 1) begin : level
      wire [SPAN-1:0] node;     // level values before their stages
      wire [SPAN-1:0] staged;   // level values after their stages
      if (l == 0) begin : leaves
        if (SPAN > WIDTH) begin : pad
          assign node = {{(SPAN-WIDTH){1'b0}}, inp};
        end else begin : full
          assign node = inp;
        end
      end else begin : gates
        for (g = 0; g < SPAN / BASE; g = g + 1) begin : gate
          assign node[g] = ^level[l-1].staged[g*BASE +: BASE];
        end
        assign node[SPAN-1:SPAN/BASE] = {(SPAN - SPAN/BASE){1'b0}};
      end
      // The conditionals keep the sum 32 bits wide: a sum of two compare
      // results is one bit wide and would wrap to 0 for stacked stages.
      edac_kitDelay_reg #(.BITWIDTH(SPAN),
                          .DELAY((STAGE1 == l ? 1 : 0) + (STAGE2 == l ? 1 : 0)))
        stages (.nGrst(nGrst), .rst(rst), .clk(clk), .clkEn(clkEn),
                .inp(node), .outp(staged));
    end
  endgenerate

  assign outp = level[LEVELS].staged[0];
endmodule
