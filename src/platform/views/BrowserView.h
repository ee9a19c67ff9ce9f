#pragma once

#include <QUrl>
#include <QWidget>
#include <memory>

class BrowserEngine;
class BrowserPage;

// A browser view: one web page of the browser engine, filling this widget. The engine starts with
// the first of these views. When the engine cannot be loaded the view stays empty, logs why and
// reports no load.
class BrowserView : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserView(QWidget *parent = nullptr);
    BrowserView(BrowserEngine &engine, QWidget *parent);
    ~BrowserView() override;

    bool hasEngine() const;
    void load(const QUrl &url);
    QUrl url() const;

Q_SIGNALS:
    void loadFinished();
    void loadFailed(const QString &description);

private:
    std::unique_ptr<BrowserPage> m_page;
};
