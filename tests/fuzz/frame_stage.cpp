#include "frame_stage.h"

#include "fuzz_support.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace terminal::fuzz {

// For now the reading every frame gets before any dispatch: one JSON object
// and the message type it names.
void readFrame(const QByteArray &frame)
{
    const QJsonDocument document = QJsonDocument::fromJson(frame);
    if (document.isObject())
        document.object().value(QStringLiteral("messsage")).toString();
}

}  // namespace terminal::fuzz
