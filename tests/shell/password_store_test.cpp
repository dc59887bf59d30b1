// The stored form of passwords (known answers, the modulus-255 wrap, fresh seeds) and the user
// password kept in [mm] m: loading, defaults, damaged values, acceptance.
#include "shell/password_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "shell/settings_dir.h"

namespace vixa {
namespace {

using testing::SettingsDirTest;

struct KnownAnswer {
  std::string plain;
  int seed;
  std::string stored;
};

// Worked out by hand from the scrambling rule with the key "51739264805".
const KnownAnswer kKnownAnswers[] = {
    {"A", 0x10, "1064"},
    {"AB", 0x10, "106497"},
    {"z", 0xF0, "F05E"},           // 0xF0 + 'z' = 362 wraps to 107 modulo 255
    {"kvxr", 0x00, "005EE569E8"},  // 0xE5 + 'x' = 349 wraps to 94
    {"51739264805", 0x2A, "2A6AAAD6394B4FB3D33454BC"},
    {"70418362", 0xC3, "C3CF3152B0D1375BB9"},
};

// Each stored text starts with the seed as two hex digits, then one pair per plain byte: "A" with
// seed 0x10 gives "10" followed by "64", four characters in all.
TEST(PasswordCodecTest, EncodesKnownAnswers) {
  for (const auto& k : kKnownAnswers) {
    EXPECT_EQ(EncodePassword(k.plain, kPasswordScrambleKey, static_cast<std::uint8_t>(k.seed)),
              k.stored)
        << k.plain;
  }
}

// The decoder must take lower-case hex digits too, so each stored text is decoded again after
// folding it to lower case; the cast to unsigned char keeps std::tolower defined for every byte.
TEST(PasswordCodecTest, DecodesKnownAnswersInEitherLetterCase) {
  for (const auto& k : kKnownAnswers) {
    EXPECT_EQ(DecodePassword(k.stored, kPasswordScrambleKey), k.plain);
    std::string lower = k.stored;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(DecodePassword(lower, kPasswordScrambleKey), k.plain);
  }
}

// Round trip over all 256 seeds and every one-byte text but byte 0, less the one skipped pair: 256
// × 255 − 1 = 65279 cases. ASSERT_EQ stops at the first failure, so a broken rule does not flood
// the output.
TEST(PasswordCodecTest, EveryByteAfterEverySeedDecodesBack) {
  // Bytes 1..254 after any previous value; byte 255 after any value but 255 (text never holds
  // byte 255: it is neither ASCII nor part of a GBK character).
  for (int seed = 0; seed < 256; ++seed) {
    for (int c = 1; c < 256; ++c) {
      if (c == 255 && seed == 255) continue;
      const std::string plain(1, static_cast<char>(c));
      const std::string stored =
          EncodePassword(plain, kPasswordScrambleKey, static_cast<std::uint8_t>(seed));
      ASSERT_EQ(DecodePassword(stored, kPasswordScrambleKey), plain) << seed << "," << c;
    }
  }
}

// The text is longer than the 11-character key and holds multi-byte UTF-8, so encoding has to run
// past the key's end; the seeds take in both ends of the byte range.
TEST(PasswordCodecTest, LongPasswordsCycleThroughTheKey) {
  const std::string plain = "a much longer password than the key, 用户 密码 €";
  for (int seed : {0, 1, 127, 254, 255}) {
    const std::string stored =
        EncodePassword(plain, kPasswordScrambleKey, static_cast<std::uint8_t>(seed));
    // The size counts bytes, not characters: each UTF-8 byte becomes one hex pair after the
    // two-digit seed, as "AB" gives the six characters "106497".
    EXPECT_EQ(stored.size(), 2 + 2 * plain.size());
    EXPECT_EQ(DecodePassword(stored, kPasswordScrambleKey), plain);
  }
}

TEST(PasswordCodecTest, OutputIsUpperCaseHexPairs) {
  // Seed 0xAB must come back as "AB" in upper case, and find_first_not_of returning npos shows
  // every character is an upper-case hex digit.
  const std::string stored = EncodePassword("password", kPasswordScrambleKey, 0xAB);
  EXPECT_EQ(stored.substr(0, 2), "AB");
  EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(PasswordCodecTest, RandomSeedsGiveDifferentTextsThatAllDecode) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    // With no seed argument EncodePassword picks its own seed, and each such text must still
    // decode.
    const std::string stored = EncodePassword("70418362", kPasswordScrambleKey);
    EXPECT_EQ(DecodePassword(stored, kPasswordScrambleKey), "70418362");
    seen.insert(stored);
  }
  // With 64 uniform draws over 256 seeds about 57 distinct texts are expected (256 × (1 −
  // (255/256)^64)), so more than 16 fails only when the seeds barely vary.
  EXPECT_GT(seen.size(), 16u);  // 64 draws of 256 seeds
}

TEST(PasswordCodecTest, RejectsTextThatIsNotHexPairs) {
  // Empty text, odd lengths, letters past F, a space, a dash, a sign and a 0x prefix must each be
  // refused whole by both the decoder and PlainTextOf, not read in part.
  for (const char* bad : {"", "1", "ABC", "1G", "ZZ12", "12 3", "12-4", "+1", "0x12"}) {
    EXPECT_EQ(DecodePassword(bad, kPasswordScrambleKey), std::nullopt) << bad;
    EXPECT_EQ(PlainTextOf(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(DecodePassword("AB", kPasswordScrambleKey), "");  // the seed alone
  EXPECT_EQ(PlainTextOf("AB"), std::nullopt);                 // is no password
}

TEST(PasswordCodecTest, PasswordTextIsStoredAsGbkBytes) {
  // StoredFormOf turns the UTF-8 text into GBK before scrambling, so decoding yields the four GBK
  // bytes of the two characters, while PlainTextOf turns them back into the same UTF-8.
  const auto stored = StoredFormOf("密码");
  ASSERT_TRUE(stored);
  EXPECT_EQ(DecodePassword(*stored, kPasswordScrambleKey), "\xC3\xDC\xC2\xEB");
  EXPECT_EQ(PlainTextOf(*stored), "密码");
  // An empty text gives no stored form, and neither does text that has no GBK form.
  EXPECT_EQ(StoredFormOf(""), std::nullopt);
  EXPECT_EQ(StoredFormOf("\xF0\x9F\x98\x80"), std::nullopt);
  // Decoded bytes that are no GBK text, or a NUL byte, make the stored form damaged.
  EXPECT_EQ(PlainTextOf(EncodePassword("\x81", kPasswordScrambleKey, 3)), std::nullopt);
  // The length-3 std::string constructor keeps the embedded NUL that a plain literal would stop
  // at.
  EXPECT_EQ(PlainTextOf(EncodePassword(std::string("a\0b", 3), kPasswordScrambleKey, 3)),
            std::nullopt);
}

class PasswordStoreTest : public SettingsDirTest {};

// With no file each of the five branding indexes has its own built-in user password; index 4's
// "70418362" is the value later tests fall back to.
TEST_F(PasswordStoreTest, WithoutASettingsFileTheUserPasswordIsTheBrandingDefault) {
  const char* expected[] = {"kvxr", "70418362", "70418362", "Rb4kd9Wm", "70418362"};
  for (int customer = 0; customer < 5; ++customer) {
    AppSettings settings(iniPath_, customer);
    PasswordStore store(settings);
    store.LoadAtStartUp();
    EXPECT_EQ(store.UserPassword(), expected[customer]);
  }
  // Loading the defaults must not create the settings file.
  EXPECT_FALSE(std::filesystem::exists(iniPath_));
}

TEST_F(PasswordStoreTest, LoadsTheStoredPassword) {
  // "005EE569E8" is the known answer for "kvxr" with seed 0, so the loader reads the scrambled
  // form kept in [mm] m.
  PutIni("[mm]\r\nm=005EE569E8\r\n");
  AppSettings settings(iniPath_, 4);
  PasswordStore store(settings);
  store.LoadAtStartUp();
  EXPECT_EQ(store.UserPassword(), "kvxr");
}

// Every entry, from a missing key to bytes that are no text, falls back to branding index 3's
// default "Rb4kd9Wm".
TEST_F(PasswordStoreTest, AbsentOrDamagedStoredPasswordGivesTheDefault) {
  const char* contents[] = {
      "[LanguageSet]\r\nLanguage=EN\r\n",  // file without mm/m
      "[mm]\r\nm=not hex\r\n",
      "[mm]\r\nm=ABC\r\n",
      "[mm]\r\nm=7F\r\n",  // only the seed
      "[mm]\r\nm=\r\n",
      "[mm]\r\nm=\xFF\xFF\r\n",  // damaged line
  };
  for (const char* content : contents) {
    PutIni(content);
    AppSettings settings(iniPath_, 3);
    PasswordStore store(settings);
    store.LoadAtStartUp();
    EXPECT_EQ(store.UserPassword(), "Rb4kd9Wm") << content;
    // LoadPassword gives the same fallback as the value kept by LoadAtStartUp.
    EXPECT_EQ(store.LoadPassword(), "Rb4kd9Wm") << content;
  }
}

// A default-password setting outranks the built-in one, and a password saved with
// ChangeUserPassword outranks that setting at the next load.
TEST_F(PasswordStoreTest, DefaultUserPasswordSettingReplacesTheBuiltInDefault) {
  AppSettings settings(iniPath_, 4);
  ASSERT_TRUE(settings.SetDefaultUserPassword("site-default"));
  PasswordStore store(settings);
  store.LoadAtStartUp();
  EXPECT_TRUE(store.UserPasswordMatches("site-default"));
  EXPECT_FALSE(store.UserPasswordMatches("70418362"));
  ASSERT_TRUE(store.ChangeUserPassword("mine"));
  store.LoadAtStartUp();
  EXPECT_TRUE(store.UserPasswordMatches("mine"));
  EXPECT_FALSE(store.UserPasswordMatches("site-default"));
}

// StorePassword writes a salted hash rather than the scrambled form: the same password stored
// twice gives two texts, both match it, a case change does not, and PlainTextOf cannot read
// either.
TEST_F(PasswordStoreTest, StoringTheSamePasswordTwiceGivesTwoHashesThatBothMatch) {
  AppSettings settings(iniPath_, 4);
  PasswordStore store(settings);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(store.StorePassword("same"));
    const std::string first = settings.StoredUserPassword("");
    ASSERT_TRUE(store.StorePassword("same"));
    const std::string second = settings.StoredUserPassword("");
    EXPECT_NE(first, second);  // a fresh salt each time
    EXPECT_TRUE(StoredFormMatches(first, "same"));
    EXPECT_TRUE(StoredFormMatches(second, "same"));
    EXPECT_FALSE(StoredFormMatches(second, "Same"));
    EXPECT_EQ(PlainTextOf(second), std::nullopt);
  }
  // A fresh AppSettings over the same path reads the last hash, so each store reached the file.
  EXPECT_EQ(AppSettings(iniPath_, 4).StoredUserPassword(""), settings.StoredUserPassword(""));
}

TEST_F(PasswordStoreTest, StoredPasswordNeverAppearsInClear) {
  AppSettings settings(iniPath_, 4);
  PasswordStore store(settings);
  ASSERT_TRUE(store.StorePassword("Secret123"));
  // The password's letters appear nowhere in the file, and the file starts with the [mm] section
  // and its key m.
  EXPECT_EQ(IniBytes().find("Secret123"), std::string::npos);
  EXPECT_EQ(IniBytes().substr(0, 8), "[mm]\r\nm=");
}

// The folder does not exist, so the write fails; ChangeUserPassword then reports false and the
// in-memory password stays branding index 4's default.
TEST_F(PasswordStoreTest, ChangeUserPasswordKeepsTheOldOneWhenTheFileCannotBeWritten) {
  AppSettings settings((dir_ / "missing folder" / "VIXA.ini").string(), 4);
  PasswordStore store(settings);
  store.LoadAtStartUp();
  EXPECT_FALSE(store.ChangeUserPassword("new"));
  EXPECT_EQ(store.UserPassword(), "70418362");
}

// Accepts compares exactly: an added space, a dropped last character or a case change is refused,
// and after a change the old user password stops working while the service password still opens.
TEST_F(PasswordStoreTest, AcceptsTheUserAndTheUniversalPasswordExactly) {
  AppSettings settings(iniPath_, 4);
  PasswordStore store(settings);
  store.LoadAtStartUp();
  EXPECT_TRUE(store.Accepts("70418362"));
  EXPECT_TRUE(store.Accepts("51739264805"));
  EXPECT_FALSE(store.Accepts(""));
  EXPECT_FALSE(store.Accepts("70418362 "));
  EXPECT_FALSE(store.Accepts("7041836"));
  ASSERT_TRUE(store.ChangeUserPassword("Abc"));
  EXPECT_TRUE(store.Accepts("Abc"));
  EXPECT_FALSE(store.Accepts("abc"));
  EXPECT_FALSE(store.Accepts("70418362"));
  EXPECT_TRUE(store.Accepts("51739264805"));
  // A site's own service password replaces the built-in one.
  ASSERT_TRUE(settings.SetUniversalServicePassword("site-service"));
  EXPECT_TRUE(store.Accepts("site-service"));
  EXPECT_FALSE(store.Accepts("51739264805"));
}

// The user password survives a later write of the service password, as a second store loading from
// the same settings shows.
TEST_F(PasswordStoreTest, ChangedServicePasswordDoesNotChangeTheUserPassword) {
  AppSettings settings(iniPath_, 4);
  PasswordStore store(settings);
  ASSERT_TRUE(store.ChangeUserPassword("kept"));
  ASSERT_TRUE(settings.SetUniversalServicePassword("other"));
  PasswordStore next(settings);
  next.LoadAtStartUp();
  EXPECT_TRUE(next.UserPasswordMatches("kept"));
}

// A file of an older version holds the user password scrambled: it still opens at start-up, and
// the next change replaces it with a hash; the file is then readable by its owner alone.
TEST_F(PasswordStoreTest, ScrambledUserPasswordStillOpensAndIsHashedAtTheNextStore) {
  // StoredFormOf with the fixed seed 0x3C gives the same scrambled text on every run.
  const std::string scrambled = *StoredFormOf("Legacy-9", 0x3C);
  PutIni("[mm]\r\nm=" + scrambled + "\r\n");
  // The file starts readable by others, so the 0600 check below shows that storing narrows the
  // mode.
  ASSERT_EQ(::chmod(iniPath_.c_str(), 0644), 0);
  AppSettings settings(iniPath_, 4);
  PasswordStore store(settings);
  store.LoadAtStartUp();
  EXPECT_TRUE(store.Accepts("Legacy-9"));
  EXPECT_FALSE(store.Accepts("70418362"));
  EXPECT_FALSE(store.Accepts("legacy-9"));

  // Changing to the same password still rewrites it, now in the Argon2id encoded form that starts
  // with "$argon2id$".
  ASSERT_TRUE(store.ChangeUserPassword("Legacy-9"));
  const std::string stored = settings.StoredUserPassword("");
  EXPECT_NE(stored, scrambled);
  EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
  // The scrambled text must be gone from the whole file, not only from the key.
  EXPECT_EQ(IniBytes().find(scrambled), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(iniPath_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A new store loading from these settings accepts the password through the hash and refuses a
  // shorter prefix.
  PasswordStore next(settings);
  next.LoadAtStartUp();
  EXPECT_TRUE(next.Accepts("Legacy-9"));
  EXPECT_FALSE(next.Accepts("Legacy-"));
}

}  // namespace
}  // namespace vixa
