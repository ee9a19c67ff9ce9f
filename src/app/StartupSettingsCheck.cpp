/*
 * Checks at start that the sign-digit rule setting parses and, if it does not, builds the
 * operator's message from the parser's reason.
 */
#include "app/StartupSettingsCheck.h"

#include "common/service/ServiceSettings.h"
#include "common/service/SignDigitRule.h"
#include "platform/core/Settings.h"

QString startupSettingsProblem()
{
    QString whyNot;
    if (SignDigitRule::parse(ServiceSettings::signDigitRule(), &whyNot))
        return {};
    // The setting is named by its environment name, and the expected count and the highest
    // position (DigestLength minus 1) come from SignDigitRule's constants.
    return QStringLiteral("The setting signDigitRule (%1) must be %2 distinct digit positions from 0 to %3, "
                          "comma separated; %4. The vehicle query could not be signed.")
        .arg(QString::fromLatin1(Settings::environmentName("signDigitRule")))
        .arg(SignDigitRule::SignLength)
        .arg(SignDigitRule::DigestLength - 1)
        .arg(whyNot);
}
