#pragma once

#include "platform/views/BrowserEnginePlugin.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineView;

// A page shown by a Qt WebEngine view. The view draws through GL, so it lives in a native window
// of its own, embedded where the page shows: the application's window keeps its native window and
// its raster composition, and only the page is composed through GL.
class WebEngineBrowserPage final : public BrowserPage
{
public:
    WebEngineBrowserPage(QWidget *parent, Reports reports);
    ~WebEngineBrowserPage() override;

    QWidget *widget() const override;
    void load(const QUrl &url) override;
    QUrl url() const override;

private:
    void embedSurface();
    void loadingChanged(const QWebEngineLoadingInfo &info);

    Reports m_reports;
    QPointer<QWidget> m_holder;
    std::unique_ptr<QWidget> m_surface;
    QPointer<QWebEngineView> m_view;
    QPointer<QWidget> m_container;
    QMetaObject::Connection m_loading;
};
