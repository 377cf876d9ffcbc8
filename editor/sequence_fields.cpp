/*
 * Keeps the order and delay fields matched to the frame count, and reads them back. Each field is
 * a list of two-character entries joined by commas, three characters per entry, so a list of c
 * entries is 3c−1 long. parseSequence fills cells starting at index 1.
 */
#include "form1.h"
#include "text_functions.h"

namespace editor {

// A one-character entry gets a leading zero: "5" becomes "05" and an empty text becomes "0".
// Longer texts are kept as they are.
Text sequenceEntry(const Text& text) {
    return text.size() < 2 ? U"0" + text : text;
}

// Reads two characters at every third position into cells[n], counting n from 1, and grows cells
// with zeros so that index n exists. cells[0] and any cells past n keep their old values. For
// example, "10,50" sets cells[1]=10 and cells[2]=50 and returns 2.
std::size_t parseSequence(const Text& text, std::vector<double>& cells) {
    std::size_t n = 0;
    for (std::size_t p = 0; p < text.size(); p += 3) {
        ++n;
        if (cells.size() <= n)
            cells.resize(n + 1, 0.0);
        cells[n] = numericValue(text.substr(p, 2));
    }
    return n;
}

// Keeps Text1 equal to the frame count and the order and delay texts as long
// as the count asks, appending at most one entry to each per run.
void Form1::Text1_Change() {
    const double c = state.frameCount;
    Text1.setText(trimBlanks(decimalText(c)));
    Command4.setEnabled(numericValue(Text1.text()) != 0);
    Command5.setEnabled(numericValue(Text1.text()) != 0);
    if (c > 0) {
        const Text separator = c > 1 ? U"," : U"";
        const Text frame = sequenceEntry(trimBlanks(decimalText(c)));
        // For c=2 the length is 5, as in "01,02"; a text that is too long is cut back to exactly
        // this length.
        const auto length = static_cast<std::size_t>(3 * c - 1);
        if (Text2.text().size() < length)
            Text2.setText(Text2.text() + separator + frame);
        if (Text2.text().size() > length)
            Text2.setText(Text2.text().substr(0, length));
        // A new delay entry copies the delay typed in Text6, padded to two characters.
        const Text delay = sequenceEntry(Text6.text());
        if (Text3.text().size() < length)
            Text3.setText(Text3.text() + separator + delay);
        if (Text3.text().size() > length)
            Text3.setText(Text3.text().substr(0, length));
    } else {
        Text2.setText(U"");
        Text3.setText(U"");
    }
}

void Form1::Text2_Change() {}

void Form1::Text6_Change() {
    if (numericValue(Text6.text()) < 0)
        Text6.setText(U"0");
}

} // namespace editor
