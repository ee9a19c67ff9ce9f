/*
 * Parses the displayMode setting into a pixel size and a scale, and caches the result in a
 * function-local optional. The first accessor fills it if read has not run. bounds divides the
 * pixels by the scale to give points.
 */
#include "platform/navigation/PhoneDisplay.h"

#include "platform/core/Settings.h"
#include "platform/core/SystemLog.h"

#include <QRegularExpression>
#include <optional>

namespace {

struct Mode
{
    QSize pixels;
    double scale;
};

const Mode standard{QSize(640, 1136), 2.0};

Mode parse(const QString &text)
{
    if (text.isEmpty())
        return standard;
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d+)\s*x\s*(\d+)\s*(?:@\s*(\d+(?:\.\d+)?))?\s*$)"));
    const auto match = pattern.match(text);
    const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
    // The scale part is optional and defaults to 1, e.g. "750x1334" gives scale 1 and "750 x 1334
    // @ 2" gives 2.
    const double scale = match.hasMatch() && !match.captured(3).isEmpty() ? match.captured(3).toDouble() : 1.0;
    // Text that doesn't match leaves width and height at 0, so it falls back to the default with
    // one log line.
    if (width <= 0 || height <= 0 || scale <= 0) {
        SystemLog::write(QStringLiteral("ignoring display mode \"%1\"").arg(text));
        return standard;
    }
    return {QSize(width, height), scale};
}

std::optional<Mode> &readMode()
{
    static std::optional<Mode> mode;
    return mode;
}

const Mode &mode()
{
    if (!readMode())
        PhoneDisplay::read();
    return *readMode();
}

}

void PhoneDisplay::read()
{
    readMode() = parse(Settings::value("displayMode", QString()));
}

QSize PhoneDisplay::currentModeSize()
{
    return mode().pixels;
}

double PhoneDisplay::scale()
{
    return mode().scale;
}

QRectF PhoneDisplay::bounds()
{
    const Mode &m = mode();
    return QRectF(0, 0, m.pixels.width() / m.scale, m.pixels.height() / m.scale);
}
