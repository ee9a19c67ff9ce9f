#pragma once

#include <QString>

class QWidget;

// The application's bundled interface files (":/ui/<name>.ui"), built into the platform's widgets.
class InterfaceFile
{
public:
    // Its top-level widget, given the parent. Children keep their object names, so outlets are
    // found with findChild. Null when missing or when the file does not load.
    static QWidget *load(const QString &name, QWidget *parent = nullptr);
};
