#include "framework/widgets/ScreenFit.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/tokenzr.h>

namespace {

// A message wrapped for a narrow box: no line wider than the box, nothing
// of the text lost but the blanks its lines were broken at, and a name
// longer than a line broken inside itself.
TEST(ScreenFitTest, WrapsAtBlanksAndInsideWordsTooLongForALine)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "wrap");
    const wxString name = "UniqueName \"" + wxString('x', 120) + "\" is refused";
    const struct {
        const char* what;
        wxString text;
    } cases[] = {
        {"words", "The host did not take the configuration: the host has stopped answering"},
        {"a long name", name},
        {"its own line breaks", "first line\nsecond line that is longer than the box is wide, by far\n\nlast"},
        {"beyond ASCII", wxString::FromUTF8("Größe Größe Größe Größe Größe Größe Größe Größe Größe")},
    };
    const int width = frame->GetTextExtent("The host did not").x;
    for (const auto& c : cases) {
        const wxString wrapped = WrappedToWidth(*frame, c.text, width);
        for (const wxString& line : wxStringTokenize(wrapped, "\n", wxTOKEN_RET_EMPTY_ALL))
            EXPECT_LE(frame->GetTextExtent(line).x, width) << c.what << ": " << line;
        wxString joined = wrapped;
        joined.Replace("\n", "");
        wxString expected = c.text;
        expected.Replace("\n", "");
        joined.Replace(" ", "");
        expected.Replace(" ", "");
        EXPECT_EQ(joined, expected) << c.what;
        EXPECT_GE(wrapped.Freq('\n'), c.text.Freq('\n')) << c.what;
    }
    // The name breaks inside itself, after the last character that fits.
    EXPECT_NE(WrappedToWidth(*frame, name, width).Find("\nxxx"), wxNOT_FOUND);
    // A text that fits stays as it is.
    EXPECT_EQ(WrappedToWidth(*frame, "short\ntext", width), "short\ntext");
    delete frame;
}

}  // namespace
