#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Which digits of a 32-digit hex digest make the vehicle query's 31-digit signature, and in
// which order: 31 distinct zero-based positions (0-31), written comma separated.
class SignDigitRule
{
public:
    static constexpr int DigestLength = 32;
    static constexpr int SignLength = 31;

    // Null, with a reason that does not repeat the rule itself, when the text is no such rule.
    static std::optional<SignDigitRule> parse(const QString &text, QString *whyNot = nullptr);

    // The digits of the digest at the rule's positions, in the rule's order.
    QByteArray apply(const QByteArray &digest) const;

    const QList<int> &positions() const { return m_positions; }

private:
    QList<int> m_positions;
};
