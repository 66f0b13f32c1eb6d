/*
 * Turns name and value pairs into a form body and back. Items stay in a list, so a repeated name
 * is kept and sent twice, while value() gives the first one.
 */
#include "net/form.h"

#include <QUrl>

namespace terminal::net {

namespace {

// A server's form reader turns '+' into a space before percent-decoding.
QString decodePart(QByteArray part)
{
    // "a%2Bb+c" becomes "a+b c"; decoding first would turn the encoded plus into a space as well.
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

}  // namespace

Form &Form::add(const QString &name, const QString &value)
{
    items_.append({name, value});
    return *this;
}

bool Form::contains(const QString &name) const
{
    for (const auto &item : items_)
        if (item.first == name)
            return true;
    return false;
}

QString Form::value(const QString &name) const
{
    for (const auto &[key, value] : items_)
        if (key == name)
            return value;
    // A name with an empty value also gives an empty text, so use contains() to tell the two
    // apart.
    return {};
}

QByteArray Form::encode() const
{
    // Not QUrlQuery: it leaves '+' raw, which the server reads as a space.
    QByteArray body;
    for (const auto &[key, value] : items_) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

Form Form::decode(const QByteArray &body)
{
    Form form;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // Splits at the first '=': "a=b=c" gives the name "a" and the value "b=c".
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            form.add(decodePart(pair), QString());
        else
            form.add(decodePart(pair.left(eq)), decodePart(pair.mid(eq + 1)));
    }
    return form;
}

}  // namespace terminal::net
