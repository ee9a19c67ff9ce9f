/*
 * Parses a comma-separated list of digest positions into a rule. It refuses any list that is not
 * exactly SignLength distinct positions below DigestLength. Applying the rule picks digest
 * characters in the list's order.
 */
#include "common/service/SignDigitRule.h"

#include <QStringList>
#include <bitset>

std::optional<SignDigitRule> SignDigitRule::parse(const QString &text, QString *whyNot)
{
    auto refuse = [whyNot](const QString &reason) -> std::optional<SignDigitRule> {
        // whyNot may be null; a reason is written only when a place for it is given.
        if (whyNot)
            *whyNot = reason;
        return std::nullopt;
    };
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != SignLength)
        return refuse(QStringLiteral("it holds %1 positions instead of %2").arg(parts.size()).arg(SignLength));
    SignDigitRule rule;
    std::bitset<DigestLength> seen;
    for (const QString &part : parts) {
        bool ok = false;
        // Spaces around a part are allowed, so " 7" reads as 7; an empty or non-numeric part is
        // refused.
        const int position = part.trimmed().toInt(&ok);
        if (!ok || position < 0 || position >= DigestLength)
            return refuse(QStringLiteral("a position is not a whole number from 0 to %1").arg(DigestLength - 1));
        if (seen.test(position))
            return refuse(QStringLiteral("a position appears twice"));
        seen.set(position);
        rule.m_positions.append(position);
    }
    return rule;
}

QByteArray SignDigitRule::apply(const QByteArray &digest) const
{
    QByteArray digits;
    digits.reserve(m_positions.size());
    for (int position : m_positions) {
        // Positions past the end of a shorter digest are skipped, so the result shrinks: positions
        // 2 and 0 on "ab" give "a".
        if (position < digest.size())
            digits.append(digest.at(position));
    }
    return digits;
}
