#include "platform/print/barcode.h"

#include <zint.h>

#include <memory>

namespace terminal::platform {

namespace {

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

}  // namespace

Barcode Barcode::encode(Kind kind, const QString &text)
{
    Symbol symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol || text.isEmpty())
        return {};
    symbol->symbology = kind == Kind::Code128 ? BARCODE_CODE128 : BARCODE_QRCODE;
    symbol->show_hrt = 0;  // the layout prints the text itself
    symbol->input_mode = UNICODE_MODE;
    if (kind == Kind::Qr)
        symbol->option_1 = 2;  // error correction M: survives a smudged roll
    const QByteArray data = text.toUtf8();
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                          int(data.size()), 0) >= ZINT_ERROR
        || !symbol->vector || symbol->width <= 0)
        return {};

    // The vector's units per module: its width holds the symbol's modules
    // and nothing else, since no quiet zone or text was asked for.
    const zint_vector &vector = *symbol->vector;
    const qreal unit = vector.width / symbol->width;
    Barcode code;
    code.width = symbol->width;
    code.height = kind == Kind::Qr ? symbol->width : 1;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
        if (kind == Kind::Code128)
            code.modules.append(QRectF(rect->x / unit, 0, rect->width / unit, 1));
        else
            code.modules.append(QRectF(rect->x / unit, rect->y / unit, rect->width / unit, rect->height / unit));
    }
    return code;
}

}  // namespace terminal::platform
