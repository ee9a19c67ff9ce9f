/*
 * Tests the loader that builds widget trees from Designer-style XML interface files. One sample
 * file is checked widget by widget, and malformed inputs must fail with a reason and leave nothing
 * behind. Every bundled file in the :/ui resources must load, and loading must not pull in certain
 * libraries. Small helpers feed XML text to a loader through an in-memory buffer, wrap child
 * elements in a minimal interface document, and list the shared libraries the process has mapped
 * so that two loads can be compared before and after.
 */
#include "platform/views/ActivityIndicator.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/interface/private/InterfaceLoader.h"
#include "platform/views/Label.h"
#include "platform/interface/InterfaceFile.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableView.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"
#include "platform/views/ViewStyle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Serves the XML from a read-only in-memory buffer, which is destroyed when this returns, after
// load has read it.
QWidget *loadText(InterfaceLoader &loader, const QByteArray &xml, QWidget *parent = nullptr)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    return loader.load(&buffer, parent);
}

QByteArray interfaceWith(const QByteArray &children)
{
    // Wraps the children in a root QWidget named T, so each failing case differs from a valid file
    // only in what it puts inside.
    return R"(<?xml version="1.0" encoding="UTF-8"?><ui version="4.0"><class>T</class>)"
           R"(<widget class="QWidget" name="T">)" + children + "</widget></ui>";
}

// The shared libraries this process has mapped.
QSet<QString> mappedLibraries()
{
    // The process's own memory map; if it can't be opened the set comes back empty, which the
    // library test treats as a failure rather than as nothing mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QString> libraries;
    if (!maps.open(QIODevice::ReadOnly))
        return libraries;
    // Takes the absolute path at the end of a line when it ends in .so plus any digits and dots,
    // e.g. /usr/lib/libfoo.so.6; a library mapped in several regions is kept once by the set.
    static const QRegularExpression path(QStringLiteral("(/\\S+\\.so[.0-9]*)$"));
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const auto match = path.match(QString::fromUtf8(line.trimmed()));
        if (match.hasMatch())
            libraries.insert(match.captured(1));
    }
    return libraries;
}

} // namespace

TEST(InterfaceLoaderTest, EveryWidgetKindWithItsOutletAndProperties)
{
    QWidget parent;
    QWidget *loaded = InterfaceFile::load(QStringLiteral("SampleInterface"), &parent);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->parentWidget(), &parent);
    EXPECT_EQ(loaded->objectName(), QStringLiteral("SampleInterface"));
    // The root takes the interface's name and its 320 by 400 geometry, and is parented to the
    // widget passed in.
    EXPECT_EQ(loaded->geometry(), QRect(0, 0, 320, 400));

    auto *title = loaded->findChild<Label *>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(10, 10, 200, 20));
    EXPECT_EQ(title->text(), QStringLiteral("下拉刷新"));
    EXPECT_EQ(title->textColor(), QColor(0x55, 0x55, 0x55));
    EXPECT_EQ(title->font().pixelSize(), 13);
    EXPECT_EQ(title->numberOfLines(), 2);
    EXPECT_EQ(title->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);

    auto *go = loaded->findChild<Button *>(QStringLiteral("go"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->geometry(), QRect(220, 10, 80, 30));
    EXPECT_EQ(go->titleForState(Button::State::Normal), QStringLiteral("查询"));
    EXPECT_EQ(go->tag(), 7);

    auto *picture = loaded->findChild<ImageView *>(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image(), Resources::image(QStringLiteral("imageNotFound.png")));
    EXPECT_EQ(picture->contentMode(), ImageView::ContentMode::ScaleAspectFit);

    auto *list = loaded->findChild<TableView *>(QStringLiteral("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->geometry(), QRect(0, 100, 320, 120));
    EXPECT_EQ(list->rowHeight(), 44);
    EXPECT_EQ(list->separatorStyle(), TableView::SeparatorStyle::None);

    auto *phone = loaded->findChild<TextField *>(QStringLiteral("phone"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->placeholderText(), QStringLiteral("请输入手机号"));
    EXPECT_EQ(phone->keyboardType(), TextField::KeyboardType::NumberPad);
    EXPECT_EQ(phone->borderStyle(), TextField::BorderStyle::RoundedRect);
    EXPECT_EQ(phone->fontSize(), 14);

    auto *question = loaded->findChild<TextView *>(QStringLiteral("question"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), QStringLiteral(" 第一行\n第二行 "));
    EXPECT_EQ(question->fontSize(), 15);

    auto *spinner = loaded->findChild<ActivityIndicator *>(QStringLiteral("spinner"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isHidden());

    auto *row = loaded->findChild<QWidget *>(QStringLiteral("row"));
    ASSERT_NE(row, nullptr);
    // The row's children come from a horizontal layout built from the file, with the label placed
    // first.
    auto *rowLayout = qobject_cast<QHBoxLayout *>(row->layout());
    ASSERT_NE(rowLayout, nullptr);
    EXPECT_EQ(rowLayout->spacing(), 4);
    auto *rowLabel = row->findChild<Label *>(QStringLiteral("rowLabel"));
    ASSERT_NE(rowLabel, nullptr);
    EXPECT_EQ(rowLayout->indexOf(rowLabel), 0);
    EXPECT_EQ(rowLayout->count(), 2); // the label and the spacer

    // Shown with its parent, like any view.
    parent.show();
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(phone->isVisible());
}

TEST(InterfaceLoaderTest, FilesThatDoNotLoadSayWhy)
{
    // Each case must give null and a non-empty error string, and where a message is given it must
    // match exactly; the not-XML and empty inputs need only report some error.
    const struct { const char *what; QByteArray xml; QString error; } cases[] = {
        {"unknown kind", interfaceWith(R"(<widget class="QWebEngineView" name="web"/>)"),
         QStringLiteral("unknown widget kind \"QWebEngineView\"")},
        {"unknown property", interfaceWith(R"(<widget class="Label" name="l"><property name="colour"><string>red</string></property></widget>)"),
         QStringLiteral("unknown property \"colour\" of Label \"l\"")},
        {"unknown layout", interfaceWith(R"(<layout class="QGridLayout" name="g"/>)"),
         QStringLiteral("unknown layout kind \"QGridLayout\"")},
        {"no widget", R"(<ui version="4.0"><class>T</class></ui>)", QStringLiteral("no widget in the interface file")},
        {"not XML", "<ui><widget class=\"QWidget\" name=\"T\">", QString()},
        {"empty", "", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        InterfaceLoader loader;
        EXPECT_EQ(loadText(loader, c.xml, &parent), nullptr);
        EXPECT_FALSE(loader.errorString().isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(loader.errorString(), c.error);
        }
        EXPECT_TRUE(parent.children().isEmpty()); // nothing half-built is left behind
    }
    // A name with no interface file also gives null.
    EXPECT_EQ(InterfaceFile::load(QStringLiteral("NoSuchInterface")), nullptr);
}

TEST(InterfaceLoaderTest, EveryBundledInterfaceLoads)
{
    // An empty list fails the test, so it can't pass by finding no files.
    const QStringList files = QDir(QStringLiteral(":/ui")).entryList({QStringLiteral("*.ui")});
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        // Drops the .ui suffix: SampleInterface.ui gives SampleInterface, the name form
        // InterfaceFile::load takes.
        const QString name = file.chopped(3);
        // Loaded without a parent, each tree is deleted by the unique_ptr.
        std::unique_ptr<QWidget> loaded(InterfaceFile::load(name));
        EXPECT_NE(loaded, nullptr) << name.toStdString();
    }
}

TEST(InterfaceLoaderTest, LoadingMapsNoDesignerPluginAndNoBrowserEngine)
{
    // Only libraries the two loads add are checked below; an empty snapshot would make that
    // comparison prove nothing.
    const QSet<QString> before = mappedLibraries();
    ASSERT_FALSE(before.isEmpty());
    std::unique_ptr<QWidget> page(InterfaceFile::load(QStringLiteral("WebPageViewController")));
    std::unique_ptr<QWidget> sample(InterfaceFile::load(QStringLiteral("SampleInterface")));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(sample, nullptr);

    // Set difference: paths mapped now that were not mapped before.
    for (const QString &library : mappedLibraries() - before) {
        EXPECT_FALSE(library.contains(QLatin1String("WebEngine"))) << library.toStdString();
        EXPECT_FALSE(library.contains(QLatin1String("designer"), Qt::CaseInsensitive)) << library.toStdString();
    }
    // UiTools is checked over every mapped library, not only new ones: it must not be mapped in
    // this process at all.
    for (const QString &library : mappedLibraries())
        EXPECT_FALSE(library.contains(QLatin1String("UiTools"))) << library.toStdString();
}
