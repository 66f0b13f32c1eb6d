#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace terminal::platform {

// The operating system's protected credential store. Every operation is
// asynchronous and fails closed: an unavailable store reads as "nothing
// stored" and a write that cannot be made is reported as not done.
class Secrets {
public:
    using ReadHandler = std::function<void(std::optional<QString>)>;
    using DoneHandler = std::function<void(bool ok)>;

    virtual ~Secrets() = default;
    virtual void read(const QString &key, ReadHandler handler) = 0;
    virtual void write(const QString &key, const QString &secret, DoneHandler handler = {}) = 0;
    virtual void remove(const QString &key, DoneHandler handler = {}) = 0;
};

}  // namespace terminal::platform
