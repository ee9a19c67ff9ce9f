/*
 * Tests HomeDirectory against a folder named through TAVRIN_HOME_DIRECTORY, which each test points
 * two levels inside a fresh temporary folder, so the home does not exist yet. The tests check the
 * path with and without the setting, and that created files and their folder keep no group or
 * other permissions, even after a rewrite. They also check that creation fails when a file blocks
 * the path or when the name is taken by a folder.
 */
#include "platform/core/HomeDirectory.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Every group and other bit; masking the permissions of an owner-only file with this must give
// nothing.
constexpr QFileDevice::Permissions othersAndGroup = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::WriteOther | QFileDevice::ExeOther;

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A fixed marker on failure makes a read error show up as a content mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The home directory pointed at a folder of the test's own, as a deployment would set it.
class HomeDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        // This path does not exist yet, so createFile must make the folders leading to it.
        home = temporary.filePath(QStringLiteral("nested/home"));
        setting.emplace("TAVRIN_HOME_DIRECTORY", home.toUtf8());
    }
    void TearDown() override { setting.reset(); }

    QTemporaryDir temporary;
    QString home;
    std::optional<ScopedEnvironment> setting;
};

TEST_F(HomeDirectoryTest, TheSettingNamesTheFolderElseTheUsersDataFolder)
{
    EXPECT_EQ(HomeDirectory::path(), home);
    EXPECT_EQ(HomeDirectory::filePath(QStringLiteral("phoneNum")), home + QStringLiteral("/phoneNum"));

    // With no setting, the path must lie strictly inside the data folder, hence the trailing slash
    // in the prefix check.
    qunsetenv("TAVRIN_HOME_DIRECTORY");
    const QString dataHome = QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME"));
    ASSERT_FALSE(dataHome.isEmpty()) << "the test main gives every run a data folder of its own";
    EXPECT_TRUE(HomeDirectory::path().startsWith(dataHome + QLatin1Char('/'))) << HomeDirectory::path().toStdString();
}

TEST_F(HomeDirectoryTest, CreatedFilesAndTheFolderAreTheOwnersOnly)
{
    EXPECT_FALSE(HomeDirectory::fileExists(QStringLiteral("phoneNum")));
    ASSERT_TRUE(HomeDirectory::createFile(QStringLiteral("phoneNum"), QByteArray("13800138000")));
    EXPECT_TRUE(HomeDirectory::fileExists(QStringLiteral("phoneNum")));

    const QFileInfo file(home + QStringLiteral("/phoneNum"));
    EXPECT_EQ(contentsOf(file.filePath()), QByteArray("13800138000"));
    EXPECT_EQ(file.permissions() & othersAndGroup, QFileDevice::Permissions());
    // The folder made for the file is owner-only as well.
    EXPECT_EQ(QFileInfo(home).permissions() & othersAndGroup, QFileDevice::Permissions());

    // A file someone left readable by all is closed to them when it is written again.
    ASSERT_TRUE(QFile::setPermissions(file.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(HomeDirectory::createFile(QStringLiteral("phoneNum"), QByteArray("139")));
    EXPECT_EQ(contentsOf(file.filePath()), QByteArray("139"));
    EXPECT_EQ(QFileInfo(file.filePath()).permissions() & othersAndGroup, QFileDevice::Permissions());

    // A name taken by a folder is no file.
    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("folder")));
    EXPECT_FALSE(HomeDirectory::fileExists(QStringLiteral("folder")));
    // Creation does not replace a folder of that name.
    EXPECT_FALSE(HomeDirectory::createFile(QStringLiteral("folder"), QByteArray("x")));
}

TEST_F(HomeDirectoryTest, CreationFailsPlainlyWhereNoFolderCanBe)
{
    // The home path leads through a file.
    QFile blocker(temporary.filePath(QStringLiteral("nested")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The file named nested stands where the home's parent folder must go, so creation reports
    // failure and leaves no file behind.
    EXPECT_FALSE(HomeDirectory::createFile(QStringLiteral("phoneNum"), QByteArray("13800138000")));
    EXPECT_FALSE(HomeDirectory::fileExists(QStringLiteral("phoneNum")));
}

} // namespace
