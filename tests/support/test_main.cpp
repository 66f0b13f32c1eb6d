#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// A double used against its grain fails the test that did it.
void failOnMisuse(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "terminal.doubles.misuse") == 0)
        ADD_FAILURE() << message.toStdString();
    else
        qtHandler(type, context, message);
}

}  // namespace

// Every test runs with a QApplication on the offscreen platform, so display
// elements, embedded controls and event loops are available.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("terminal-tests"));
    qtHandler = qInstallMessageHandler(failOnMisuse);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
