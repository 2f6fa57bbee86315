/*
 * Checks the encrypted database as a file: what its bytes reveal, how faults on opening are
 * reported, and how far a damaged page reaches. Tests close the store, change the file behind its
 * back, open it again and compare both the data and the notices shown to the user. Taking the
 * notices also empties their list, so each check sees just what came since the last one. The
 * account tests cover stored credentials and the files made for a new user.
 */
#include <fstream>

#include <opencv2/videoio.hpp>

#include "base/files.h"
#include "store/user_directory.h"
#include "store/user_info_table.h"
#include "store_test.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using Database = StoreTest;
using Accounts = StoreTest;

TEST_F(Database, IsEncryptedInAProgramThatAlsoUsesVideoFiles) {
    // Keeps the video library, and the plain SQLite that it loads, in this program.
    ASSERT_FALSE(cv::VideoCapture().isOpened());
    // Gives the store a text that would show up in the bytes if they were not encrypted. The
    // template database is searched as well.
    StoreTrack("Readable-1");
    for (const fs::path& path : {store.DatabasePath(), TemplateDatabasePath()}) {
        const std::string bytes = ReadWholeFile(path).value();
        for (const char* text : {"SQLite format", "TrackRecord", "Readable", "tester"}) {
            EXPECT_EQ(bytes.find(text), bytes.npos) << text;
        }
    }
}

/// Replaces the file by a sound database, with our password, that holds only what `script` makes.
void MakeDatabase(const fs::path& path, const std::string& script) {
    WriteWholeFile(path, "");
    Connection(path).Execute(script);
}

TEST_F(Database, AFileThatCannotBeOpenedIsReportedAndLeftAlone) {
    const fs::path path = store.DatabasePath();
    const fs::path settings = store.folder / "Korvintal.ini";
    // The intact bytes are kept so that each case can start from the same file.
    const std::string sound = ReadWholeFile(path).value();
    // Lives outside the cases, because its exclusive lock has to last until the store has tried to
    // open the file.
    std::optional<Connection> other;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"不存在", [&] { fs::remove(path); }},
        {"已损坏", [&] { WriteWholeFile(path, std::string(sound.size(), 'x')); }},
        {"已损坏", [&] { WriteWholeFile(path, sound.substr(0, 5000)); }},
        {"密码不正确", [&] { WriteWholeFile(settings, "[Database]\r\nPassword=other\r\n"); }},
        {"正被其他程序使用", [&] { other.emplace(path).Execute("BEGIN EXCLUSIVE"); }},
        {"是空的", [&] { WriteWholeFile(path, ""); }},
        {"不是本程序的数据库", [&] { MakeDatabase(path, "CREATE TABLE Notes (Text TEXT)"); }},
    };
    for (const auto& [description, spoil] : cases) {
        store.Close();
        spoil();
        // Read after the file was spoiled: opening may neither repair nor recreate it. A removed
        // file gives no value here and must still be missing afterwards.
        const auto before = ReadWholeFile(path);
        store.Open();
        EXPECT_EQ(g_pExperimentTable->CreateExperiment(), nullptr);
        // The first notice gives the cause and the path; the two tables that cannot be read then
        // each add their own.
        EXPECT_THAT(notices.TakeTexts(),
                    ElementsAre(AllOf(HasSubstr(description), HasSubstr(path.string())),
                                "读取表PlatformSetting失败", "读取表ExperimentResult失败"));
        EXPECT_TRUE(ReadWholeFile(path) == before) << description;
        // The lock has to go before the file is written again, and the settings before the next
        // case, which would otherwise fail for its password.
        other.reset();
        fs::remove(settings);
        WriteWholeFile(path, sound);
    }
    // A password in the settings file is no fault in itself: with the right one the experiment
    // opens.
    WriteWholeFile(settings, "[Database]\r\nPassword=qwmvoltrabek\r\n");
    store.Restart();
    EXPECT_TRUE(store.OpenExperiment(1));
}

TEST_F(Database, OpeningReadsNoSamplesAndADamagedPageCostsOnlyItsTrack) {
    const TrackResult sound = StoreTrack("A-动物 1-1");
    CTrackRecord& record = AddTrack("A-动物 2-1");
    RunTest(record, 0, 600);
    ASSERT_TRUE(g_pTrackManager->SaveRecord(record));
    store.Close();
    // The file's last 480 kB are the long track's samples.
    std::fstream(store.DatabasePath()).seekp(-200'000, std::ios::end) << "damage";

    store.Open();
    ASSERT_TRUE(store.OpenExperiment(1));
    // No notice yet: the damage is met when the samples are asked for, which then come back empty.
    EXPECT_THAT(notices.TakeTexts(), IsEmpty());
    EXPECT_THAT(ResultOf("A-动物 2-1").samples, IsEmpty());
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("读取轨迹坐标集合异常"));
    EXPECT_EQ(ResultOf("A-动物 1-1"), sound);
    // The damage must not stop later tracks from being stored in the same file.
    const TrackResult later = StoreTrack("A-动物 3-1");
    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(ResultOf("A-动物 3-1"), later);
}

TEST_F(Database, NoDamagedPageGivesAWrongResultInSilence) {
    constexpr std::size_t kPageBytes = 4096;
    // The background is stored for this algorithm. At three pages in size it fills pages that hold
    // nothing else.
    g_pPlatform->Arithmetic = kNonUniformBackground;
    const std::vector<std::uint8_t> background(3 * kPageBytes, 7);
    g_pPlatform->GetChannel(0)->SetBackground(background);
    ASSERT_TRUE(StoreCurrentPlatformAs("Q"));
    const TrackResult result = StoreTrack("A-动物 1-1");
    const std::string sound = ReadWholeFile(store.DatabasePath()).value();
    int backgroundsLostAlone = 0;
    for (std::size_t page = 0; page < sound.size() / kPageBytes; ++page) {
        store.Close();
        std::string damaged = sound;
        // A single flipped bit per page, so each page of the file is tried once, on its own copy.
        damaged[page * kPageBytes + 100] ^= 1;
        WriteWholeFile(store.DatabasePath(), damaged);
        store.Open();
        const bool trackRight = store.OpenExperiment(1) && ResultOf("A-动物 1-1") == result;
        // The order matters: the channel is reached only if the experiment could be opened.
        const bool allRight =
            trackRight &&
            std::ranges::equal(g_pPlatform->GetChannel(0)->GetBackground(), background);
        // Taken in each round, even when all is right, so that no notice is left over for the next
        // page.
        const bool reported = !notices.Take().empty();
        EXPECT_TRUE(allRight || reported) << "page " << page;
        backgroundsLostAlone += trackRight && !allRight;
    }
    // Proves that the loop did reach pages where the background alone was lost and the track
    // stayed right.
    EXPECT_GT(backgroundsLostAlone, 0);
}

TEST_F(Accounts, CredentialsAreSaltedAndOldPlainOnesAreReplacedAtLogIn) {
    const std::string longest = "一二三四五六七八九十一二";
    ASSERT_TRUE(CUserInfoTable().AddUser(longest, CUserInfoTable::MakeCredential("密码1")));
    ASSERT_TRUE(CUserInfoTable().AddUser("old", "密码1"));

    CUserInfoTable table;
    // User 0 was there before; the two added users follow in the order in which they were added.
    const auto users = table.GetUsers();
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[1].name, longest);
    // The stored credential does not serve as a password, and an empty password does not match a
    // plain one.
    EXPECT_FALSE(table.CheckPassword(users[1], users[1].credential));
    EXPECT_FALSE(table.CheckPassword(users[2], ""));
    // The failed attempt has left the plain password as it was; the successful one below replaces
    // it.
    EXPECT_EQ(table.GetUsers()[2].credential, "密码1");
    EXPECT_TRUE(table.CheckPassword(users[1], "密码1"));
    EXPECT_TRUE(table.CheckPassword(users[2], "密码1"));

    const UserAccount renewed = CUserInfoTable().GetUsers()[2];
    EXPECT_THAT(renewed.credential, testing::StartsWith("$argon2id$"));
    // Both users have the same password, so the difference comes from the salt.
    EXPECT_NE(renewed.credential, users[1].credential);
    EXPECT_TRUE(table.CheckPassword(renewed, "密码1"));

    // Names are compared with their case, so "OLD" deletes nobody.
    EXPECT_FALSE(table.DeleteUser("OLD"));
    EXPECT_TRUE(table.DeleteUser("old"));
    EXPECT_EQ(CUserInfoTable().GetUsers().size(), 2u);
}

TEST_F(Accounts, UserFilesHoldNoAccountsAndAreNeverOverwritten) {
    const CUserDirectory directory(TestStore::kUserName);
    // Removed so that the call has to make it anew, while the user's existing database must keep
    // its row.
    fs::remove(directory.GetDirectory() / "temp.mdb");
    ASSERT_TRUE(directory.CreateUserFiles());
    EXPECT_THAT(CUserInfoTable(directory.GetDirectory() / "temp.mdb").GetUsers(), IsEmpty());
    EXPECT_EQ(store.CountRows("PlatformSetting"), 1);
    EXPECT_TRUE(is_directory(directory.GetDirectory() / "Video"));

    // Without the template no user can be set up, and the attempt must not leave a folder behind.
    fs::remove(TemplateDatabasePath());
    EXPECT_FALSE(CUserDirectory("next").CreateUserFiles());
    EXPECT_FALSE(exists(CUserDirectory("next").GetDirectory()));
    EXPECT_FALSE(CUserInfoTable().AddUser("next", "credential"));
    EXPECT_THAT(notices.TakeTexts(),
                ElementsAre("Korvintal.mdb不存在!", HasSubstr("无法打开"), HasSubstr("无法打开")));
}

}  // namespace
