#pragma once

#include <QString>

class QBoxLayout;
class QIODevice;
class QVariant;
class QWidget;
class QXmlStreamReader;

// Builds the views of an interface file (the XML Qt Designer writes, with our widgets as
// promoted classes) out of the platform's own widgets; outlets are then found by object name.
// Only the kinds listed here are known, so nothing is ever looked up in a plugin:
//   QWidget (a plain container), Label, Button, ImageView, TableView, TextField, TextView,
//   ActivityIndicator; QVBoxLayout and QHBoxLayout with widgets, layouts and spacers.
// Properties are set through the widgets' own setters (text, textColor, fontSize, image, ...)
// or, failing that, as the widget's Qt properties. A file that names an unknown kind or property
// does not load: a typo shows at once instead of as a view that quietly lacks something.
class InterfaceLoader
{
public:
    // The file's top-level widget, given the parent and sized by the file; null on any error.
    QWidget *load(QIODevice *device, QWidget *parent = nullptr);
    QString errorString() const { return m_error; }

private:
    QWidget *readWidget(QXmlStreamReader &xml, QWidget *parent, bool topLevel);
    bool readLayout(QXmlStreamReader &xml, QWidget *owner, QBoxLayout *outer);
    bool readProperty(QXmlStreamReader &xml, QWidget *widget, bool topLevel);
    bool fail(const QString &error);

    QString m_error;
};
