/*
 * Waits, through an event filter on the whole application, for the first mouse press or touch
 * begin anywhere, then asks BrowserView to preload the engine and removes itself.
 */
#include "app/BrowserEnginePreloader.h"

#include "platform/views/BrowserView.h"

#include <QApplication>
#include <QEvent>

void BrowserEnginePreloader::install(QApplication *application)
{
    new BrowserEnginePreloader(application);
}

BrowserEnginePreloader::BrowserEnginePreloader(QApplication *application)
    : QObject(application)
{
    application->installEventFilter(this);
}

bool BrowserEnginePreloader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        QCoreApplication::instance()->removeEventFilter(this);
        BrowserView::preloadEngine();
        // deleteLater rather than delete, because the object is still inside its own eventFilter
        // call.
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
