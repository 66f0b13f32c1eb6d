#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace terminal::net {

// Form variables in the order they were added; the order carries no meaning
// to the server but keeps requests readable in tests.
class Form {
public:
    Form() = default;
    Form(std::initializer_list<QPair<QString, QString>> items) : items_(items) {}

    Form &add(const QString &name, const QString &value);
    bool contains(const QString &name) const;
    QString value(const QString &name) const;
    const QList<QPair<QString, QString>> &items() const { return items_; }

    // application/x-www-form-urlencoded: every byte that is not unreserved is
    // percent-encoded, so '+', '&', '=', '%' and non-ASCII text arrive intact.
    QByteArray encode() const;
    // The reverse, as a server reads a body: split on '&' and '=', '+' is a
    // space, then percent-decoding as UTF-8.
    static Form decode(const QByteArray &body);

private:
    QList<QPair<QString, QString>> items_;
};

}  // namespace terminal::net
