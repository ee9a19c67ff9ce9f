/*
 * Checks that PropertyList reads XML and binary property lists alike, keeps dictionary keys in
 * file order, converts values leniently and refuses unreadable or hostile input, and that
 * Resources finds lists and images by name. Documents are written as XML through xmlPlist, turned
 * binary by libplist, or assembled byte by byte by binaryPlist for hand-built shapes such as self
 * references; each is read with PropertyList::fromData and inspected value by value.
 */
#include "platform/resources/PropertyList.h"
#include "platform/resources/Resources.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace {

QByteArray xmlPlist(const QByteArray &body)
{
    // Wraps the fragment in the XML declaration, doctype and plist element, so callers pass only
    // the root value.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">")
        + body + "</plist>";
}

// The same document in the binary format, written by the library itself.
QByteArray toBinary(const QByteArray &xml)
{
    plist_t root = nullptr;
    // Parses the XML with libplist and writes it back as binary; the bytes are copied into the
    // QByteArray before both library allocations are freed.
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    return result;
}

// Keys are out of alphabetical order and include a non-ASCII one, so a reader that sorted them
// would fail the keys() check.
const char *const NestedDocument = "<dict>"
                                   "<key>zulu</key><string>石家庄</string>"
                                   "<key>alpha</key><integer>-7</integer>"
                                   "<key>中文</key><array><string>a</string><integer>3</integer><true/></array>"
                                   "<key>mike</key><dict><key>code</key><string>130</string></dict>"
                                   "<key>real</key><real>1.5</real>"
                                   "</dict>";

void expectNestedDocument(const PropertyList &list)
{
    ASSERT_TRUE(list.isDictionary());
    EXPECT_EQ(list.keys(), QStringList({QStringLiteral("zulu"), QStringLiteral("alpha"), QStringLiteral("中文"),
                                        QStringLiteral("mike"), QStringLiteral("real")}));
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.value(QStringLiteral("zulu")).toString(), QStringLiteral("石家庄"));
    EXPECT_EQ(list.value(QStringLiteral("alpha")).toInteger(), -7);
    // An integer also reads as its decimal text.
    EXPECT_EQ(list.value(QStringLiteral("alpha")).toString(), QStringLiteral("-7"));
    const PropertyList array = list.value(QStringLiteral("中文"));
    ASSERT_TRUE(array.isArray());
    EXPECT_EQ(array.count(), 3);
    EXPECT_EQ(array.at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(array.at(1).toInteger(), 3);
    EXPECT_TRUE(array.at(2).toBool());
    // Indexes past either end give a null value rather than failing.
    EXPECT_TRUE(array.at(3).isNull());
    EXPECT_TRUE(array.at(-1).isNull());
    EXPECT_EQ(list.value(QStringLiteral("mike")).value(QStringLiteral("code")).toInteger(), 130);
    EXPECT_DOUBLE_EQ(list.value(QStringLiteral("real")).toDouble(), 1.5);
    EXPECT_TRUE(list.value(QStringLiteral("missing")).isNull());
}

TEST(PropertyListTest, XmlAndBinaryDictionariesKeepFileOrderAndNestedValues)
{
    const QByteArray xml = xmlPlist(NestedDocument);
    {
        SCOPED_TRACE("xml");
        expectNestedDocument(PropertyList::fromData(xml));
    }
    {
        SCOPED_TRACE("binary");
        expectNestedDocument(PropertyList::fromData(toBinary(xml)));
    }
}

TEST(PropertyListTest, RootArraysAreIndexable)
{
    const PropertyList list = PropertyList::fromData(
        xmlPlist("<array><dict><key>name</key><string>北京</string><key>id</key><string>110</string></dict>"
                 "<dict><key>name</key><string>天津</string><key>id</key><integer>120</integer></dict></array>"));
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0).value(QStringLiteral("name")).toString(), QStringLiteral("北京"));
    EXPECT_EQ(list.at(1).value(QStringLiteral("id")).toInteger(), 120);
    // A root array has no keys.
    EXPECT_TRUE(list.keys().isEmpty());
}

TEST(PropertyListTest, IntegersFromNumbersAndTexts)
{
    struct Case
    {
        const char *body;
        bool ok;
        qint64 value;
    };
    const Case cases[] = {
        {"<integer>42</integer>", true, 42},
        {"<string> 130 </string>", true, 130},
        {"<string>13a</string>", false, -1},
        {"<string></string>", false, -1},
        {"<real>2.0</real>", true, 2},
        {"<dict/>", false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // ok starts as the opposite of the expected answer, so the check passes only if toInteger
        // writes it.
        bool ok = !c.ok;
        // -1 is the fallback returned when no integer can be read: digits with spaces around them
        // read (" 130 " gives 130), "13a", empty text and a dictionary do not, and the real 2.0
        // gives 2.
        EXPECT_EQ(PropertyList::fromData(xmlPlist(c.body)).toInteger(&ok, -1), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(PropertyListTest, UnreadableInputIsNull)
{
    // Empty input, text that is no list, and XML cut off inside its dictionary.
    for (const QByteArray &data : {QByteArray(), QByteArray("not a plist"), QByteArray("<plist><dict><key>a</key>")}) {
        SCOPED_TRACE(data.constData());
        const PropertyList list = PropertyList::fromData(data);
        EXPECT_TRUE(list.isNull());
        EXPECT_TRUE(list.keys().isEmpty());
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(list.toString(), QString());
    }
    EXPECT_TRUE(PropertyList::fromFile(QStringLiteral("/nonexistent/file.plist")).isNull());
}

namespace {

// A binary list of the given objects (each its marker and contents, references one or two bytes).
QByteArray binaryPlist(const QList<QByteArray> &objects, int refSize = 1)
{
    // Lays out the 8-byte header, the objects, a table of 4-byte big-endian offsets, then a
    // 32-byte trailer: byte 6 the offset size (4), byte 7 the reference size, bytes 8 to 15 the
    // object count and bytes 24 to 31 the table's offset, both big-endian. One 2-byte object, for
    // example, sits at offset 8 and puts the table at 10.
    QByteArray data("bplist00");
    QList<quint32> offsets;
    for (const QByteArray &object : objects) {
        offsets.append(quint32(data.size()));
        data += object;
    }
    const quint32 table = quint32(data.size());
    for (quint32 offset : offsets)
        for (int shift : {24, 16, 8, 0})
            data.append(char(offset >> shift));
    QByteArray trailer(32, '\0');
    trailer[6] = 4;
    trailer[7] = char(refSize);
    for (int i = 0; i < 8; ++i) {
        trailer[8 + i] = char(quint64(objects.size()) >> (56 - 8 * i));
        trailer[24 + i] = char(quint64(table) >> (56 - 8 * i));
    }
    return data + trailer;
}

QByteArray ref(int object, int refSize = 1)
{
    // A reference to the given object index, in one byte or two big-endian bytes; 10,000 objects
    // need two.
    return refSize == 1 ? QByteArray(1, char(object)) : QByteArray({char(object >> 8), char(object & 0xff)});
}

} // namespace

TEST(PropertyListTest, HostileListsAreReadSafelyOrRefused)
{
    // Arrays each holding the next one twice: 2^30 elements once every reference is copied.
    QList<QByteArray> doubling;
    for (int i = 0; i < 30; ++i)
        doubling.append(QByteArray("\xa2") + ref(i + 1) + ref(i + 1));
    doubling.append(QByteArray("\x50"));
    QList<QByteArray> nested;
    // Each of 10,000 arrays holds the next one, with two-byte references since the indexes pass
    // 255; a last object ends the chain.
    for (int i = 0; i < 10000; ++i)
        nested.append(QByteArray("\xa1") + ref(i + 1, 2));
    nested.append(QByteArray("\xa0"));
    // 10,000 levels of nested arrays in XML, far past the 60 levels that still read below.
    const QByteArray deepXml = xmlPlist(QByteArray("<array>").repeated(10000) + QByteArray("</array>").repeated(10000));

    // Every case marked unreadable must come back null; the shared string shows that two
    // references to one object are still allowed.
    const struct { const char *name; QByteArray data; bool readable; } cases[] = {
        {"binary string holding a NUL", binaryPlist({QByteArray("\x63\0a\0\0\0b", 7)}), true},
        {"binary key holding a NUL", binaryPlist({QByteArray("\xd1\x01\x02"), QByteArray("\x53k\0y", 4), QByteArray("\x51v")}), false},
        {"XML key naming a NUL", xmlPlist("<dict><key>k&#0;y</key><string>v</string></dict>"), false},
        {"arrays referencing each other twice", binaryPlist(doubling), false},
        {"an array holding itself", binaryPlist({QByteArray("\xa1\x00")}), false},
        {"10,000 nested binary arrays", binaryPlist(nested, 2), false},
        {"10,000 nested XML arrays", deepXml, false},
        {"nesting within the bound", xmlPlist(QByteArray("<array>").repeated(60) + QByteArray("</array>").repeated(60)), true},
        {"a shared string, as writers share them", binaryPlist({QByteArray("\xa2\x01\x01"), QByteArray("\x51s")}), true},
        {"a reference past the objects", binaryPlist({QByteArray("\xa1\x09")}), false},
        {"a truncated trailer", binaryPlist({QByteArray("\x51s")}).chopped(5), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PropertyList list = PropertyList::fromData(c.data);
        EXPECT_EQ(!list.isNull(), c.readable);
    }
    // The NUL inside a binary string survives: the text is a, NUL, b, three characters.
    EXPECT_EQ(PropertyList::fromData(cases[0].data).toString(), QString::fromUtf8("a\0b", 3));
    // The shared string is counted once per reference, so the array has 2 elements.
    EXPECT_EQ(PropertyList::fromData(cases[8].data).count(), 2);
}

TEST(ResourcesTest, PropertyListsByName)
{
    // SampleKeys must keep its file's key order, mixed Chinese and Latin, not a sorted one.
    const PropertyList sample = Resources::propertyList(QStringLiteral("SampleKeys"));
    EXPECT_EQ(sample.keys(), QStringList({QStringLiteral("石家庄"), QStringLiteral("Zeta"), QStringLiteral("保定"),
                                          QStringLiteral("Alpha"), QStringLiteral("唐山")}));
    EXPECT_TRUE(Resources::propertyList(QStringLiteral("NoSuchList")).isNull());
}

TEST(ResourcesTest, ImagesByNameWithOrWithoutExtension)
{
    // A name finds the image with or without its .png extension; an unknown or empty name gives a
    // null image.
    EXPECT_FALSE(Resources::image(QStringLiteral("imageNotFound")).isNull());
    EXPECT_FALSE(Resources::image(QStringLiteral("imageNotFound.png")).isNull());
    EXPECT_TRUE(Resources::image(QStringLiteral("noSuchImage")).isNull());
    EXPECT_TRUE(Resources::image(QString()).isNull());
}

}
