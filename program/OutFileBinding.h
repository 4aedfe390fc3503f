// Binds the output-file layer to the program's options, and lets a write
// past the file-size limit fail instead of ending the program.
#pragma once

void InstallOutFileBinding();
