/*
 * Builds a widget tree from a ".ui" XML stream using only the platform's known widget kinds and
 * QVBoxLayout or QHBoxLayout. load finds the first <widget> under <ui>; readWidget then creates it
 * and recurses through its properties, child widgets and layouts, and readLayout recurses through
 * layout items. Each property is tried in turn on the widget's own setters, then on properties
 * common to all views, then on its Qt meta-properties, and an unhandled property fails the file.
 * fail keeps only the first error, and any error makes load delete the partial tree and return
 * null.
 */
#include "platform/interface/private/InterfaceLoader.h"

#include "platform/views/ActivityIndicator.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableView.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"
#include "platform/views/ViewStyle.h"

#include <QBoxLayout>
#include <QColor>
#include <QMetaEnum>
#include <QRect>
#include <QVariant>
#include <QXmlStreamReader>
#include <functional>

namespace {

QWidget *createWidget(const QString &kind, QWidget *parent)
{
    // Built once on the first call; any other class name gives null, which readWidget reports as
    // an unknown kind. A TableView always gets the plain style.
    static const QHash<QString, std::function<QWidget *(QWidget *)>> factories = {
        {QStringLiteral("QWidget"), [](QWidget *p) { return new QWidget(p); }},
        {QStringLiteral("Label"), [](QWidget *p) { return new Label(p); }},
        {QStringLiteral("Button"), [](QWidget *p) { return new Button(p); }},
        {QStringLiteral("ImageView"), [](QWidget *p) { return new ImageView(p); }},
        {QStringLiteral("TableView"), [](QWidget *p) { return new TableView(TableView::Style::Plain, p); }},
        {QStringLiteral("TextField"), [](QWidget *p) { return new TextField(p); }},
        {QStringLiteral("TextView"), [](QWidget *p) { return new TextView(p); }},
        {QStringLiteral("ActivityIndicator"), [](QWidget *p) { return new ActivityIndicator(p); }},
    };
    const auto factory = factories.constFind(kind);
    return factory == factories.cend() ? nullptr : (*factory)(parent);
}

// "Qt::AlignLeft|Qt::AlignTop", "ImageView::ScaleAspectFit": the names without their scopes.
QStringList unscopedNames(const QString &text)
{
    // Empty parts are dropped and each name is trimmed, and section(-1) keeps what follows the
    // last "::". So " Qt::AlignLeft | Qt::AlignTop " gives AlignLeft and AlignTop, and a name
    // without a scope stays as it is.
    QStringList names = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (QString &name : names)
        name = name.trimmed().section(QLatin1String("::"), -1);
    return names;
}

Qt::Alignment alignmentValue(const QString &text)
{
    // Names are looked up in Qt's own Alignment flag enumeration.
    const QMetaEnum flags = QMetaEnum::fromType<Qt::Alignment>();
    Qt::Alignment alignment;
    for (const QString &name : unscopedNames(text)) {
        bool ok = false;
        const int value = flags.keyToValue(name.toLatin1().constData(), &ok);
        // Unknown names are skipped silently, so a text with no known name gives an empty
        // alignment rather than an error.
        if (ok)
            alignment |= Qt::Alignment(value);
    }
    return alignment;
}

// One value of the file: its element's name ("string", "rect", ...) and what it holds.
struct FileValue
{
    // The element name decides how the value was read, and lets applyQtProperty tell enum and set
    // keys from plain strings.
    QString type;
    QVariant value;
};

int childNumber(QXmlStreamReader &xml)
{
    // A missing or non-numeric part gives 0.
    return xml.readElementText().trimmed().toInt();
}

FileValue readValue(QXmlStreamReader &xml)
{
    FileValue result{xml.name().toString(), {}};
    const QString &type = result.type;
    // These three values are made of child elements, one per part, rather than text.
    if (type == QLatin1String("rect") || type == QLatin1String("size") || type == QLatin1String("color")) {
        QHash<QString, int> parts;
        const QString alpha = xml.attributes().value(QLatin1String("alpha")).toString();
        while (xml.readNextStartElement())
            parts.insert(xml.name().toString(), childNumber(xml));
        if (type == QLatin1String("rect"))
            result.value = QRect(parts.value(QStringLiteral("x")), parts.value(QStringLiteral("y")), parts.value(QStringLiteral("width")), parts.value(QStringLiteral("height")));
        else if (type == QLatin1String("size"))
            result.value = QSize(parts.value(QStringLiteral("width")), parts.value(QStringLiteral("height")));
        else
            result.value = QColor(parts.value(QStringLiteral("red")), parts.value(QStringLiteral("green")), parts.value(QStringLiteral("blue")),
                                  alpha.isEmpty() ? 255 : alpha.toInt());
        return result;
    }
    // SkipChildElements lets a plain value hold stray children without an error; afterwards the
    // reader stands on the value's end element.
    const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
    if (type == QLatin1String("number"))
        result.value = text.trimmed().toInt();
    else if (type == QLatin1String("double"))
        result.value = text.trimmed().toDouble();
    else if (type == QLatin1String("bool"))
        result.value = text.trimmed() == QLatin1String("true");
    else
        result.value = text; // string, cstring, enum, set
    return result;
}

template <typename Enum>
bool setEnum(const QString &text, const QList<QPair<const char *, Enum>> &names, const std::function<void(Enum)> &set)
{
    // Only the first name of a "|" list counts, with its scope removed, so
    // "ImageView::ScaleAspectFit" matches ScaleAspectFit; an empty text matches nothing.
    const QString name = unscopedNames(text).value(0);
    for (const auto &[key, value] : names) {
        if (name == QLatin1String(key)) {
            set(value);
            return true;
        }
    }
    // false lets the caller go on to try the remaining appliers, as if the name were unknown.
    return false;
}

// Each apply function returns false for a name its widget has no setter for here, so readProperty
// can try the common view properties and Qt properties next.
bool applyLabel(Label *label, const QString &name, const QVariant &value)
{
    if (name == QLatin1String("text"))
        label->setText(value.toString());
    else if (name == QLatin1String("textColor"))
        label->setTextColor(value.value<QColor>());
    else if (name == QLatin1String("backgroundColor"))
        label->setBackgroundColor(value.value<QColor>());
    else if (name == QLatin1String("fontSize"))
        label->setFontSize(value.toInt());
    else if (name == QLatin1String("boldFontSize"))
        label->setBoldFontSize(value.toInt());
    else if (name == QLatin1String("numberOfLines"))
        label->setNumberOfLines(value.toInt());
    else if (name == QLatin1String("alignment"))
        label->setTextAlignment(alignmentValue(value.toString()));
    else
        return false;
    return true;
}

bool setImageContentMode(Button *button, const QString &text)
{
    using Mode = Button::ContentMode;
    return setEnum<Mode>(text, {{"ScaleToFill", Mode::ScaleToFill}, {"ScaleAspectFit", Mode::ScaleAspectFit},
                                {"ScaleAspectFill", Mode::ScaleAspectFill}},
                         [button](Mode mode) { button->setImageContentMode(mode); });
}

bool applyButton(Button *button, const QString &name, const QVariant &value)
{
    // Both spellings of the title and of its colour lead to the same setter.
    if (name == QLatin1String("text") || name == QLatin1String("title"))
        button->setTitle(value.toString());
    else if (name == QLatin1String("textColor") || name == QLatin1String("titleColor"))
        button->setTitleColor(value.value<QColor>());
    else if (name == QLatin1String("backgroundColor"))
        button->setBackgroundColor(value.value<QColor>());
    else if (name == QLatin1String("fontSize"))
        button->setTitleFontSize(value.toInt());
    else if (name == QLatin1String("alignment"))
        button->setTitleAlignment(alignmentValue(value.toString()));
    else if (name == QLatin1String("image"))
        button->setImage(Resources::image(value.toString()));
    else if (name == QLatin1String("backgroundImage"))
        button->setBackgroundImage(Resources::image(value.toString()));
    else if (name == QLatin1String("cornerRadius"))
        button->setCornerRadius(value.toDouble());
    else if (name == QLatin1String("tag"))
        button->setTag(value.toInt());
    else if (name == QLatin1String("contentMode"))
        return setImageContentMode(button, value.toString());
    else
        return false;
    return true;
}

bool applyImageView(ImageView *view, const QString &name, const QVariant &value)
{
    using Mode = ImageView::ContentMode;
    if (name == QLatin1String("image"))
        view->setImage(Resources::image(value.toString()));
    else if (name == QLatin1String("backgroundColor"))
        view->setBackgroundColor(value.value<QColor>());
    else if (name == QLatin1String("contentMode"))
        return setEnum<Mode>(value.toString(),
                             {{"ScaleToFill", Mode::ScaleToFill}, {"ScaleAspectFit", Mode::ScaleAspectFit},
                              {"ScaleAspectFill", Mode::ScaleAspectFill}, {"Center", Mode::Center}},
                             [view](Mode mode) { view->setContentMode(mode); });
    else
        return false;
    return true;
}

bool applyTableView(TableView *table, const QString &name, const QVariant &value)
{
    using Separator = TableView::SeparatorStyle;
    if (name == QLatin1String("rowHeight"))
        table->setRowHeight(value.toDouble());
    else if (name == QLatin1String("backgroundColor"))
        table->setBackgroundColor(value.value<QColor>());
    else if (name == QLatin1String("allowsSelection"))
        table->setAllowsSelection(value.toBool());
    else if (name == QLatin1String("separatorStyle"))
        return setEnum<Separator>(value.toString(), {{"None", Separator::None}, {"SingleLine", Separator::SingleLine}},
                                  [table](Separator style) { table->setSeparatorStyle(style); });
    else
        return false;
    return true;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    // Only the Text role changes, on a copy of the widget's palette; the other colours stay as
    // they are.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

bool applyTextField(TextField *field, const QString &name, const QVariant &value)
{
    if (name == QLatin1String("text"))
        field->setText(value.toString());
    else if (name == QLatin1String("placeholder") || name == QLatin1String("placeholderText"))
        field->setPlaceholderText(value.toString());
    else if (name == QLatin1String("alignment"))
        field->setAlignment(alignmentValue(value.toString()));
    else if (name == QLatin1String("textColor"))
        setTextColor(field, value.value<QColor>());
    else
        return false; // fontSize, keyboardType and borderStyle are Qt properties of the field
    return true;
}

bool applyTextView(TextView *view, const QString &name, const QVariant &value)
{
    if (name == QLatin1String("textColor"))
        setTextColor(view, value.value<QColor>());
    else if (name == QLatin1String("editable"))
        view->setReadOnly(!value.toBool());
    else
        return false; // text and fontSize are Qt properties of the view
    return true;
}

bool applyOwnSetter(QWidget *widget, const QString &name, const QVariant &value)
{
    // The first of these kinds the widget casts to decides its setters; a plain QWidget matches
    // none and goes straight on to the common properties.
    if (auto *label = qobject_cast<Label *>(widget))
        return applyLabel(label, name, value);
    if (auto *button = qobject_cast<Button *>(widget))
        return applyButton(button, name, value);
    if (auto *image = qobject_cast<ImageView *>(widget))
        return applyImageView(image, name, value);
    if (auto *table = qobject_cast<TableView *>(widget))
        return applyTableView(table, name, value);
    if (auto *field = qobject_cast<TextField *>(widget))
        return applyTextField(field, name, value);
    if (auto *text = qobject_cast<TextView *>(widget))
        return applyTextView(text, name, value);
    return false;
}

bool applyViewProperty(QWidget *widget, const QString &name, const QVariant &value)
{
    // These apply to any widget, for the names its own setters did not take.
    if (name == QLatin1String("backgroundColor"))
        ViewStyle::setBackgroundColor(widget, value.value<QColor>());
    else if (name == QLatin1String("hidden"))
        widget->setVisible(!value.toBool());
    else if (name == QLatin1String("alpha"))
        ViewStyle::setAlpha(widget, value.toDouble());
    else if (name == QLatin1String("tag"))
        ViewStyle::setTag(widget, value.toInt());
    else if (name == QLatin1String("userInteractionEnabled"))
        ViewStyle::setUserInteractionEnabled(widget, value.toBool());
    else
        return false;
    return true;
}

// A Qt property of the widget, an enumeration given by its key.
bool applyQtProperty(QWidget *widget, const QString &name, const FileValue &fileValue)
{
    const QMetaObject *meta = widget->metaObject();
    // A name that is not a Qt property of the class, or of one of its bases, ends the chain with
    // false, and readProperty reports it.
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return false;
    const QMetaProperty property = meta->property(index);
    // Enum and set values hold keys, so scopes are removed and the keys joined again with "|" for
    // keysToValue. For example, "Qt::AlignLeft|Qt::AlignTop" becomes "AlignLeft|AlignTop".
    if (property.isEnumType() && (fileValue.type == QLatin1String("enum") || fileValue.type == QLatin1String("set"))) {
        bool ok = false;
        const QString keys = unscopedNames(fileValue.value.toString()).join(QLatin1Char('|'));
        const int value = property.enumerator().keysToValue(keys.toLatin1().constData(), &ok);
        // An unknown key or a refused write both give false, and either one is reported as an
        // unknown property.
        return ok && property.write(widget, value);
    }
    // QMetaProperty::write converts the value to the property's type where QVariant can, such as a
    // number to a double property.
    return property.write(widget, fileValue.value);
}

QBoxLayout *createLayout(const QString &kind)
{
    // Only vertical and horizontal box layouts are known; any other layout class is reported as
    // unknown.
    if (kind == QLatin1String("QVBoxLayout"))
        return new QVBoxLayout;
    if (kind == QLatin1String("QHBoxLayout"))
        return new QHBoxLayout;
    return nullptr;
}

void applyLayoutProperty(QBoxLayout *layout, const QString &name, int value)
{
    // Starting from the current margins lets each margin property change only its own side; an
    // unknown name changes nothing.
    QMargins margins = layout->contentsMargins();
    if (name == QLatin1String("spacing"))
        layout->setSpacing(value);
    else if (name == QLatin1String("leftMargin"))
        margins.setLeft(value);
    else if (name == QLatin1String("topMargin"))
        margins.setTop(value);
    else if (name == QLatin1String("rightMargin"))
        margins.setRight(value);
    else if (name == QLatin1String("bottomMargin"))
        margins.setBottom(value);
    layout->setContentsMargins(margins);
}

} // namespace

QWidget *InterfaceLoader::load(QIODevice *device, QWidget *parent)
{
    // Clearing the error lets the same loader be used again.
    m_error.clear();
    QXmlStreamReader xml(device);
    QWidget *root = nullptr;
    bool failed = false;
    if (xml.readNextStartElement() && xml.name() == QLatin1String("ui")) {
        // The first <widget> under <ui> becomes the root; other elements before it are skipped,
        // and nothing after it is read.
        while (!root && !failed && xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("widget")) {
                // true marks the root, which is sized rather than placed by its geometry, and
                // which deletes its own tree when it fails.
                root = readWidget(xml, parent, true);
                failed = !root;
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // When readWidget has already recorded an error, that error stays the report, because fail
    // keeps only the first.
    if (xml.hasError())
        fail(xml.errorString());
    else if (!root)
        fail(QStringLiteral("no widget in the interface file"));
    // Any recorded error discards the tree, so the caller gets either a complete widget or null.
    if (!m_error.isEmpty()) {
        delete root;
        return nullptr;
    }
    return root;
}

bool InterfaceLoader::fail(const QString &error)
{
    // Only the first error is kept, so the report names the first fault met; returning false lets
    // callers write "return fail(...)".
    if (m_error.isEmpty())
        m_error = error;
    return false;
}

QWidget *InterfaceLoader::readWidget(QXmlStreamReader &xml, QWidget *parent, bool topLevel)
{
    const QString kind = xml.attributes().value(QLatin1String("class")).toString();
    // The widget gets its parent at creation, so even when a later sibling fails, the widget is
    // owned and freed with the tree.
    QWidget *widget = createWidget(kind, parent);
    if (!widget) {
        fail(QStringLiteral("unknown widget kind \"%1\"").arg(kind));
        return nullptr;
    }
    // Object names are what InterfaceOutlets::find looks up with findChild.
    widget->setObjectName(xml.attributes().value(QLatin1String("name")).toString());
    bool ok = true;
    // Reading stops at the first failure and leaves the rest of the element unread; load then
    // discards the whole tree.
    while (ok && xml.readNextStartElement()) {
        const auto element = xml.name();
        if (element == QLatin1String("property"))
            ok = readProperty(xml, widget, topLevel);
        else if (element == QLatin1String("widget"))
            ok = readWidget(xml, widget, false) != nullptr;
        else if (element == QLatin1String("layout"))
            ok = readLayout(xml, widget, nullptr);
        else
            xml.skipCurrentElement(); // attributes, z-order, actions: nothing our views use
    }
    if (!ok || xml.hasError()) {
        // Nested widgets belong to their parents, and the failure passes up to the top level,
        // whose delete frees them all.
        if (topLevel)
            delete widget; // children go with it
        return nullptr;
    }
    return widget;
}

bool InterfaceLoader::readProperty(QXmlStreamReader &xml, QWidget *widget, bool topLevel)
{
    const QString name = xml.attributes().value(QLatin1String("name")).toString();
    if (!xml.readNextStartElement())
        return fail(QStringLiteral("property \"%1\" of \"%2\" has no value").arg(name, widget->objectName()));
    const FileValue value = readValue(xml);
    // readValue stops at the value's end element, and this skips on to the property's end, past
    // anything else inside it.
    xml.skipCurrentElement(); // the end of the property

    bool applied = true;
    // Only a rect value is treated as placement; a geometry given in any other form goes through
    // the normal appliers.
    if (name == QLatin1String("geometry") && value.type == QLatin1String("rect")) {
        // The file's top-level rectangle gives its size; its place is the caller's.
        const QRect frame = value.value.toRect();
        // For example, a child's rect of 20, 40, 100, 30 places it at 20,40 with that size, while
        // the root only takes 100×30.
        topLevel ? widget->resize(frame.size()) : widget->setGeometry(frame);
    } else {
        // The appliers are tried in this order and stop at the first that takes the name, so a
        // widget's own setter wins over a Qt property of the same name.
        applied = applyOwnSetter(widget, name, value.value) || applyViewProperty(widget, name, value.value)
            || applyQtProperty(widget, name, value);
    }
    // An unhandled property fails the whole file rather than being ignored, and the report names
    // the property, the widget's class and its object name.
    if (!applied)
        return fail(QStringLiteral("unknown property \"%1\" of %2 \"%3\"")
                        .arg(name, QString::fromLatin1(widget->metaObject()->className()), widget->objectName()));
    return true;
}

bool InterfaceLoader::readLayout(QXmlStreamReader &xml, QWidget *owner, QBoxLayout *outer)
{
    const QString kind = xml.attributes().value(QLatin1String("class")).toString();
    QBoxLayout *layout = createLayout(kind);
    if (!layout)
        return fail(QStringLiteral("unknown layout kind \"%1\"").arg(kind));
    layout->setObjectName(xml.attributes().value(QLatin1String("name")).toString());
    // A nested layout goes into the outer layout; only the outermost one is set on the owner
    // widget.
    if (outer)
        outer->addLayout(layout);
    else
        owner->setLayout(layout);

    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("property")) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            if (xml.readNextStartElement()) {
                // Layout values are read as integers; a property without a value, or with an
                // unknown name, is passed over without an error.
                applyLayoutProperty(layout, name, readValue(xml).value.toInt());
                xml.skipCurrentElement();
            }
            continue;
        }
        // Only <item> elements hold children; other elements are skipped.
        if (xml.name() != QLatin1String("item")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("widget")) {
                // Widgets in a layout, however deeply nested, are made children of the owner
                // widget; addWidget then only arranges them.
                QWidget *item = readWidget(xml, owner, false);
                if (!item)
                    return false;
                layout->addWidget(item);
            } else if (xml.name() == QLatin1String("layout")) {
                if (!readLayout(xml, owner, layout))
                    return false;
            } else if (xml.name() == QLatin1String("spacer")) {
                // A spacer becomes a plain stretch; its size and orientation are not read.
                layout->addStretch();
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // The loop ends on this layout's end element, so the caller's own reading carries on after it.
    return !xml.hasError();
}
