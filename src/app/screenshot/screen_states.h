#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace terminal::shell {
class Terminal;
}

namespace terminal::app {

struct StagedPlatform;

// A named state of the terminal to render: a few steps an agent would take,
// driven on the staged platform.
struct ScreenState {
    QString name;
    QString description;
    std::function<void(shell::Terminal &, StagedPlatform &)> stage;
};

const QList<ScreenState> &screenStates();
const ScreenState *findScreenState(const QString &name);

}  // namespace terminal::app
