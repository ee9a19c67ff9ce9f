#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// What a screen shows on its tab of a tab container.
class TabBarItem : public QObject
{
    Q_OBJECT
public:
    explicit TabBarItem(QObject *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QImage image() const;
    void setImage(const QImage &image);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QImage m_image;
};
