// The sound procedure: the path it builds, the flags, sound off, and the real player behind it.
#include "forms/sdl_audio.h"
#include "state/module1.h"
#include "support.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace Module1;
using namespace testing_support;

namespace {
class SoundTest : public ProgramTest {};
}  // namespace

TEST_F(SoundTest, SoundOffCallsNothing) {
    Ljud = forms::False;
    Spela_ljud("s1.wav");
    Ljud = 1;  // only -1 counts as on
    Spela_ljud("s1.wav");
    EXPECT_TRUE(sys.sounds.empty());
}

struct PathCase {
    const char* cwd;
    const char* expected;
};

class SoundPath : public SoundTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SoundPath, IsTheCurrentDirectoryWithOneSeparatorThenTheName) {
    Ljud = forms::True;
    sys.cwd = GetParam().cwd;
    Spela_ljud("s2.wav");
    ASSERT_EQ(sys.sounds.size(), 1u);
    EXPECT_EQ(sys.sounds[0].path, GetParam().expected);
    EXPECT_EQ(sys.sounds[0].flags, 3u);  // asynchronous, and no default sound
}

INSTANTIATE_TEST_SUITE_P(Table, SoundPath,
                         ::testing::Values(PathCase{"/", "/s2.wav"}, PathCase{"/home/spel", "/home/spel/s2.wav"},
                                           PathCase{"/home/spel/", "/home/spel/s2.wav"},
                                           PathCase{"/mapp med blanksteg", "/mapp med blanksteg/s2.wav"},
                                           PathCase{"/spel_\xE5\xE4\xF6",
                                                    "/spel_\xE5\xE4\xF6/s2.wav"},  // Latin-1 bytes, kept as they are
                                           PathCase{"", ""}));  // no current directory: a path that names nothing

// The real system under the procedure: SDL's disk driver stands in for the sound card.
TEST(RealSound, PlaysAPresentFileAndIsSilentForMissingEmptyOrGarbageFiles) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", QDir(d.path()).filePath("out.raw").toLocal8Bit().constData(), 1);
    QFile::copy(PURVANE_RUN_DIR "/s3.wav", QDir(d.path()).filePath("s3.wav"));
    QFile::copy(PURVANE_RUN_DIR "/s1.wav", QDir(d.path()).filePath("s1.wav"));
    {
        QFile empty(QDir(d.path()).filePath("empty.wav"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        QFile junk(QDir(d.path()).filePath("junk.wav"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(3000, 'x'));
    }
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(d.path().toLocal8Bit().constData()), 0);
    forms::setSystem(nullptr);
    Ljud = forms::True;

    Spela_ljud("s3.wav");
    const std::size_t rattle = forms::SdlAudio::instance().queuedBytes();
    EXPECT_GT(rattle, 0u);
    Spela_ljud("s1.wav");  // cuts the rattle off: only the click is left to play
    EXPECT_LT(forms::SdlAudio::instance().queuedBytes(), rattle / 4);
    EXPECT_NO_THROW(Spela_ljud("saknas.wav"));
    EXPECT_NO_THROW(Spela_ljud("empty.wav"));
    EXPECT_NO_THROW(Spela_ljud("junk.wav"));
    EXPECT_EQ(forms::SdlAudio::instance().queuedBytes(), 0u);

    Ljud = forms::False;
    ASSERT_EQ(chdir(old), 0);
}
