#include "platform/navigation/private/NavigationTitleLabel.h"

#include <QPainter>
#include <QRegularExpression>

NavigationTitleLabel::NavigationTitleLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

QString NavigationTitleLabel::displayedText() const
{
    // Screens set whole texts as titles (an article's three lines): the bar has room for one line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\v\f\u2028\u2029]"));
    QString line = text();
    line.replace(lineBreak, QStringLiteral(" "));
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
}

void NavigationTitleLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, displayedText());
}
