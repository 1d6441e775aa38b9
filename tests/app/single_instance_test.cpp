// The start's lock: a second program, or one that cannot take the lock whatever stands in its
// place, tells the person why and does not start.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/support/scripted_person.h"
#include "support/temporary_folder.h"

namespace ondapost::app {
namespace {

// Each test gets its own temporary folder and a lock path inside it, named with the platform's
// lock file name.
class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTemporaryFolder("single-instance");
        // An empty folder would make path_ just the bare lock name, relative to the working
        // directory, so the test stops here instead.
        ASSERT_FALSE(folder_.empty());
        path_ = (folder_ / platform::kInstanceLockName).string();
    }
    // remove_all also clears whatever a case left at the lock path, a folder or a pipe included.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::string path_;
    ScriptedPerson person_;
};

TEST_F(SingleInstanceTest, TheSecondProgramIsToldAndDoesNotStart) {
    // The first lock is held for the whole test, so the second attempt meets it already taken.
    platform::InstanceLock first;
    ASSERT_TRUE(TakeInstanceLock(first, path_, person_));
    EXPECT_TRUE(person_.boxes.empty());

    platform::InstanceLock second;
    // Expect(0) takes the box with any text; the exact text and the icon are checked afterwards on
    // the recorded box.
    person_.Expect(0);
    EXPECT_FALSE(TakeInstanceLock(second, path_, person_));
    EXPECT_EQ(person_.boxes.back().text,
              QStringLiteral("Ondapost-PC est déjà en cours d'exécution."));
    EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Information);
}

// Anything at the lock path other than a regular file, and a folder that no longer exists, must
// both refuse the start with a Stop box whose text begins with the lock path and holds the reason.
TEST_F(SingleInstanceTest, NoStartWhenTheLockCannotBeTakenOnARegularFileOfOurOwn) {
    struct Case {
        const char* what;
        std::function<bool()> place;
        const char* reason;
    };
    // The missing-folder case has an empty reason, which every text contains, so only the text's
    // start and the icon are checked for it; it comes last because it removes the folder the other
    // cases create things in.
    const Case cases[] = {
        {"a folder", [&] { return ::mkdir(path_.c_str(), 0700) == 0; },
         "ce n'est pas un fichier ordinaire"},
        {"a pipe", [&] { return ::mkfifo(path_.c_str(), 0600) == 0; },
         "ce n'est pas un fichier ordinaire"},
        {"a symbolic link",
         [&] { return ::symlink((folder_ / "elsewhere").c_str(), path_.c_str()) == 0; },
         "ce n'est pas un fichier ordinaire"},
        {"a missing folder", [&] { return std::filesystem::remove_all(folder_) > 0; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // place returns false when the thing could not be put at the path, which would leave
        // nothing to test.
        ASSERT_TRUE(c.place());
        platform::InstanceLock lock;
        person_.Expect(0);
        EXPECT_FALSE(TakeInstanceLock(lock, path_, person_));
        EXPECT_FALSE(lock.held());
        const QString text = person_.boxes.back().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Ondapost-PC ne peut pas démarrer, car le "
                                                   "fichier de verrou « ") +
                                    QString::fromStdString(path_)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Stop);
        // The link points at a name that is never created; finding it after the attempt would mean
        // taking the lock followed the link and made its target.
        EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
        // Clears the path before the next case; for the symbolic link this removes the link
        // itself, not the name it points at.
        std::filesystem::remove(path_);
    }
}

}  // namespace
}  // namespace ondapost::app
