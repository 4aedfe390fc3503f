// The XML namespace table of the TGI service, which the SOAP runtime reads
// by name; defined once, beside the stubs it belongs to.
#include "soapH.h"
#include "tgi.nsmap"
