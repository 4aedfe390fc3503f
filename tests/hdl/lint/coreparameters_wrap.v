// The generated parameter file is a bare list of parameter declarations,
// meant to be included inside a module; this is that module.
module coreparameters_wrap;
`include "coreparameters.v"
endmodule
