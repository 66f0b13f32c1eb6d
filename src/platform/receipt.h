#pragma once

#include <QList>
#include <QString>

namespace terminal::platform {

// One line of a printout: a label on the left, its value on the right (either
// may be empty). A strong line stands out (a total).
struct ReceiptLine {
    QString label;
    QString value;
    bool strong = false;

    bool operator==(const ReceiptLine &) const = default;
};

// A block of lines under an optional heading, set off from the next by a rule.
struct ReceiptSection {
    QString heading;
    QList<ReceiptLine> lines;

    bool operator==(const ReceiptSection &) const = default;
};

// What to print, as data: the game layer fills it in, the printout module
// lays it out on the roll. `code` is printed as text, as a Code 128 barcode
// and as a QR code (a ticket id); empty prints none of them.
struct Receipt {
    QString title;
    QString mark;  // a word set apart under the title ("REPRINT"), or empty
    QList<ReceiptSection> sections;
    QString code;
    QString footer;

    bool operator==(const Receipt &) const = default;
};

}  // namespace terminal::platform
