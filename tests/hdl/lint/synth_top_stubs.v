// Stand-ins for the modules that the generated synth_top.v instantiates and
// that the system does not write: the core's top module (named by the
// caller through CORE_TOP, since it carries the instance's unique name) and
// the clock buffer. Their ports are sized from the same parameters the core
// receives, so a width mismatch in the top level's connections is reported.
// The core's parameters come from the generated coreparameters.v beside
// synth_top.v, so a parameter added to the record needs no line here.
`timescale 1ns/100ps

module CKDRVZ (A, Y);
  input A;
  output Y;
  assign Y = A;
endmodule

module `CORE_TOP (NGRST, RST, RCLK, WCLK,
  STOP_SCRUB_TRP1, STOP_SCRUB_TRP2, STOP_SCRUB_TRP3,
  DATA_OUT, PARITY_OUT,
  USER_WEN_TRP1, USER_WEN_TRP2, USER_WEN_TRP3,
  MSG_TRP1, MSG_TRP2, MSG_TRP3,
  USER_WA_TRP1, USER_WA_TRP2, USER_WA_TRP3,
  USER_REN_TRP1, USER_REN_TRP2, USER_REN_TRP3,
  USER_RA_TRP1, USER_RA_TRP2, USER_RA_TRP3,
  CODE_FROM_RAM, CODE_FROM_EXT_RAM, INJ_ERR,
  START_SCRUB_TRP1, START_SCRUB_TRP2, START_SCRUB_TRP3,
  RST_TIMER_TRP1, RST_TIMER_TRP2, RST_TIMER_TRP3,
  CODED, RAM_RA_LAT, INIT_DONE,
  ERROR, CORRECTABLE, SLOWDOWN, TMOUTFLG, SCRUB_DONE, NOW_SCRUBBING);
  // Every core parameter, as the run's parameter file declares it: a
  // parameter the top level passes that the core lacks fails the lint.
`include "coreparameters.v"

  // Parity bits and address width by the core's own rules.
  localparam R  = DAT_WIDTH <= 4 ? 4 : DAT_WIDTH <= 11 ? 5 : DAT_WIDTH <= 26 ? 6 : DAT_WIDTH <= 57 ? 7 : 8;
  localparam N  = DAT_WIDTH + R;
  localparam AW = $clog2(RAM_DEPTH);

  input NGRST, RST, RCLK, WCLK;
  input STOP_SCRUB_TRP1, STOP_SCRUB_TRP2, STOP_SCRUB_TRP3;
  output [DAT_WIDTH-1:0] DATA_OUT;
  output [R-1:0] PARITY_OUT;
  input USER_WEN_TRP1, USER_WEN_TRP2, USER_WEN_TRP3;
  input [DAT_WIDTH-1:0] MSG_TRP1, MSG_TRP2, MSG_TRP3;
  input [AW-1:0] USER_WA_TRP1, USER_WA_TRP2, USER_WA_TRP3;
  input USER_REN_TRP1, USER_REN_TRP2, USER_REN_TRP3;
  input [AW-1:0] USER_RA_TRP1, USER_RA_TRP2, USER_RA_TRP3;
  output [N-1:0] CODE_FROM_RAM;
  input  [N-1:0] CODE_FROM_EXT_RAM;
  input  [N-1:0] INJ_ERR;
  input START_SCRUB_TRP1, START_SCRUB_TRP2, START_SCRUB_TRP3;
  input RST_TIMER_TRP1, RST_TIMER_TRP2, RST_TIMER_TRP3;
  output [N-1:0] CODED;
  output [AW-1:0] RAM_RA_LAT;
  output INIT_DONE, ERROR, CORRECTABLE, SLOWDOWN, TMOUTFLG, SCRUB_DONE, NOW_SCRUBBING;

  assign DATA_OUT = MSG_TRP1;
  assign PARITY_OUT = {R{1'b0}};
  assign CODE_FROM_RAM = CODE_FROM_EXT_RAM ^ INJ_ERR;
  assign CODED = {N{1'b0}};
  assign RAM_RA_LAT = USER_RA_TRP1;
  assign INIT_DONE = 1'b1;
  assign ERROR = 1'b0;
  assign CORRECTABLE = 1'b0;
  assign SLOWDOWN = 1'b0;
  assign TMOUTFLG = 1'b0;
  assign SCRUB_DONE = 1'b0;
  assign NOW_SCRUBBING = 1'b0;
endmodule
