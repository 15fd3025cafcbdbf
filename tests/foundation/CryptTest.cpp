/*
 * Checks the save cipher in two ways: within the process, for padding, Base64 form, refused input
 * and the log line, and against the openssl tool. The tool tests work through files in a temporary
 * folder. In one direction the store saves and the tool decrypts; in the other the tool encrypts
 * and a new store loads the result. The log sink and the store's folder belong to the whole
 * process, so tests that change them put them back.
 */
#include "foundation/Crypt.h"

#include "engine/Log.h"
#include "foundation/SaveData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view cByteOrderMark = "\xEF\xBB\xBF";

// Reads the bytes without any line-end conversion. A file that cannot be opened gives an empty
// text.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream closes on return, so a shell command or a store started next
// sees all the bytes.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Hex(std::string_view text) {
    static constexpr char cDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and index before the table;
        // the cast prevents that. The byte 0x4f gives "4f".
        hex += cDigits[static_cast<unsigned char>(c) >> 4];
        hex += cDigits[static_cast<unsigned char>(c) & 0xf];
    }
    return hex;
}

// Three bytes become four characters, rounded up to whole groups: 16 bytes give 18 / 3 * 4 = 24,
// and 0 bytes give 0.
std::size_t Base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

TEST(CryptTest, PadsWithZerosToWholeBlocksAndAddsNoBlockToAWholeText) {
    const struct {
        std::size_t mPlain;
        std::size_t mCipher;
    } cases[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}};
    // The sizes lie on both sides of a block edge: 16 bytes stay one block, 17 become two with 15
    // zeros.
    for (const auto& c : cases) {
        std::string text;
        for (std::size_t i = 0; i < c.mPlain; ++i) {
            text += static_cast<char>('a' + i % 26);
        }
        const std::string crypt = Crypt::Encrypt(text);
        EXPECT_EQ(crypt.size(), Base64Length(c.mCipher)) << c.mPlain << " bytes";
        // Decrypt leaves the zeros in place, so its callers have to cope with up to 15 of them
        // after the text.
        EXPECT_EQ(Crypt::Decrypt(crypt), text + std::string(c.mCipher - c.mPlain, '\0')) << c.mPlain << " bytes";
    }
}

TEST(CryptTest, WritesStandardBase64OnOneLineAndKeepsUtf8) {
    const std::string sixteen = "0123456789abcdef"; // 16 bytes: Base64 ends in "=="
    const std::string crypt = Crypt::Encrypt(sixteen);
    EXPECT_EQ(crypt.size(), 24u);
    EXPECT_TRUE(crypt.ends_with("==")) << crypt;

    // 3000 bytes pad to 3008, which is 4012 Base64 characters, far beyond the length at which many
    // encoders break lines.
    const std::string longText(3000, 'x');
    const std::string longCrypt = Crypt::Encrypt(longText);
    EXPECT_EQ(longCrypt.find_first_of("\r\n"), std::string::npos) << "no line breaks, however long";
    EXPECT_EQ(longCrypt.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);

    const std::string japanese = "駅長の貨物列車🚂";
    const std::string back = Crypt::Decrypt(Crypt::Encrypt(japanese));
    EXPECT_EQ(back.substr(0, japanese.size()), japanese);
    EXPECT_EQ(back.find_first_not_of('\0', japanese.size()), std::string::npos);
}

TEST(CryptTest, DecryptRefusesTextThatIsNotWholeBlocksOfBase64) {
    const std::string good = Crypt::Encrypt("0123456789abcdef"); // 24 characters
    std::string inner = good;
    // These three copies keep the length of 24, so it is the character itself that must be refused
    // and not the length.
    inner[5] = '=';
    std::string space = good;
    space[5] = ' ';
    std::string urlSafe = good;
    urlSafe[5] = '-';
    const std::string cases[] = {
        good.substr(0, 23), // length not a multiple of 4
        good + "\n",        // a line break is not Base64
        space,              // nor a space
        urlSafe,            // nor the URL-safe alphabet
        inner,              // "=" only at the end
        "====",             // nothing but padding
        "QUJD",             // three bytes: not a whole cipher block
        good.substr(0, 20), // 15 bytes: one short of a block
        good + "AAAAAA==",  // 20 bytes
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(Crypt::Decrypt(text), SaveError) << '"' << text << '"';
    }
}

TEST(CryptTest, DecryptSaysSoInTheLog) {
    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&lines](engine::Log::eLevel level, std::string_view line) {
        if (level == engine::Log::eLevel::INFO) {
            lines.emplace_back(line);
        }
    });
    Crypt::Decrypt(Crypt::Encrypt("{}"));
    // The sink refers to the local vector, so the earlier sink returns before the check. The
    // single expected line also shows that Encrypt logs nothing at this level.
    engine::Log::SetSink(std::move(previous));
    EXPECT_EQ(lines, std::vector<std::string>{"暗号化解除します。"});
}

// Interop with the openssl command-line tool: an implementation of the cipher we did not write.

class CryptToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp before the folder and the sink are set, yet gtest still runs
        // TearDown. That is why TearDown tests mPreviousSink first.
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "the openssl command-line tool is not on PATH";
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number and the test name keep parallel runs apart; the removal below clears
        // what an earlier process with the same number left.
        mFolder = fs::temp_directory_path() / ("railyard-crypt-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        mPreviousSink = engine::Log::SetSink([](engine::Log::eLevel, std::string_view) {});
        SaveData::UseFolder(mFolder);
    }
    void TearDown() override {
        SaveData::UseFolder({});
        if (mPreviousSink) {
            engine::Log::SetSink(std::move(mPreviousSink));
        }
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    /// Runs `openssl enc` on files of the test folder (only paths we made reach the shell).
    void Openssl(bool decrypt, const fs::path& in, const fs::path& out) {
        // -nopad turns off the tool's own padding scheme, which would add a block to whole texts
        // and reject zero padding when decrypting. -A keeps the Base64 on one line, and key and IV
        // are passed as hex.
        const std::string command = std::string("openssl enc ") + (decrypt ? "-d " : "") + "-aes-128-cbc -nopad -K " +
                                    Hex(Crypt::cAesKey) + " -iv " + Hex(Crypt::cAesIV) + " -base64 -A -in '" +
                                    in.string() + "' -out '" + out.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    fs::path mFolder;
    engine::Log::Sink mPreviousSink;
};

TEST_F(CryptToolTest, TheToolDecryptsASavedStoreIntoCompactJson) {
    SaveData::SetString("mCoin", "12000");
    SaveData::SetInt("mRank", 3);
    SaveData::SetList("trainID", std::vector<std::int32_t>{2, 5, 9});
    ASSERT_TRUE(SaveData::Save());

    const std::string file = ReadBytes(mFolder / SaveDataBase::FileName());
    ASSERT_TRUE(file.starts_with(cByteOrderMark));
    // The mark is not Base64, so it is cut off before the tool reads the text.
    WriteBytes(mFolder / "cipher.txt", file.substr(cByteOrderMark.size()));
    Openssl(true, mFolder / "cipher.txt", mFolder / "plain.bin");

    const std::string plain = ReadBytes(mFolder / "plain.bin");
    const std::string json = R"({"keys":["mCoin","mRank","trainID"],"values":["12000","3","{\"target\":[2,5,9]}"]})";
    ASSERT_GE(plain.size(), json.size());
    EXPECT_EQ(plain.substr(0, json.size()), json);
    EXPECT_EQ(plain.size() % 16, 0u);
    EXPECT_LE(plain.size() - json.size(), 15u);
    EXPECT_EQ(plain.find_first_not_of('\0', json.size()), std::string::npos) << "only zero padding after the JSON";
}

TEST_F(CryptToolTest, AFileMadeByTheToolLoadsIntoTheStore) {
    // One text that needs zero padding and one that already is whole blocks (64 bytes).
    const struct {
        const char* mName;
        std::size_t mLength;
    } cases[] = {{"駅長", 61}, {"Ann Smith", 64}};
    for (const auto& c : cases) {
        const std::string json =
            std::string(R"({"keys":["mUserName","mVolumeBGM"],"values":[")") + c.mName + R"(","0.5"]})";
        ASSERT_EQ(json.size(), c.mLength);
        std::string padded = json;
        // With -nopad the tool takes only whole blocks, so the zeros are added here: 61 bytes give
        // 76 / 16 * 16 = 64, and 64 stay 64.
        padded.resize((json.size() + 15) / 16 * 16, '\0');
        WriteBytes(mFolder / "plain.bin", padded);
        Openssl(false, mFolder / "plain.bin", mFolder / "cipher.txt");
        const std::string cipher = ReadBytes(mFolder / "cipher.txt");
        // Line ends after the tool's text are left out of the comparison only; the file written
        // below keeps them.
        EXPECT_EQ(cipher.substr(0, cipher.find_last_not_of("\r\n") + 1), Crypt::Encrypt(json))
            << "the tool and we make the same ciphertext";

        WriteBytes(mFolder / SaveDataBase::FileName(), std::string(cByteOrderMark) + cipher);
        // A store reads its file when it is made, so the one from SetUp would not see the new
        // file.
        SaveData::UseFolder(mFolder);
        EXPECT_EQ(SaveData::GetString("mUserName"), c.mName);
        EXPECT_FLOAT_EQ(SaveData::GetFloat("mVolumeBGM", 1.0f), 0.5f);
        EXPECT_EQ(SaveData::Keys().size(), 2u);
    }
}

} // namespace
