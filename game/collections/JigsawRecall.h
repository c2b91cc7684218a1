#pragma once
// The jigsaw feature: chapters of three pictures completed piece by piece.
// The whole state is static; its properties save their key at once.
//
// JigsawRecall.cpp          the saved state and the rules
// JigsawRecallChapters.cpp  loading chapter bundles and fetching new ones
#include <string>
#include <vector>

#include "engine/containers/Dictionary.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "game/collections/JigsawChapter.h"

namespace game {

class JigsawRecall {
public:
    static constexpr int PiecesPerChapter = 50;
    static constexpr int FragmentsPerBox = 8;
    static constexpr int CoinsPerLeftBox = 1000;

    static inline eng::DateTime endTime;
    static inline bool tip = false;
    static inline bool active = false;
    static inline int boxFragment = 0;
    static inline int box = 0;
    static inline int playIndex = 0;
    static inline eng::Dictionary<int, int> jigsaws;      // chapter index to pieces collected
    static inline eng::Dictionary<int, int> rewardCoins;  // chapter index to its first picture's coins
    // The box earned last made the box count a multiple of 5; never saved.
    static inline bool BoxTip = false;
    // The loaded chapters; the list index is the chapter index.
    static inline std::vector<JigsawChapter> JigsawChapters;

    // Saving properties.
    static bool Tip() { return tip; }
    static void Tip(bool value);
    // A chapter runs; false whatever was saved while the main bundle is not open.
    static bool Active();
    static void Active(bool value);
    static int BoxFragment() { return boxFragment; }
    static void BoxFragment(int value);
    static int Box() { return box; }
    static void Box(int value);
    static int PlayIndex() { return playIndex; }
    static void PlayIndex(int value);

    // Lifecycle.
    static bool IsOpen();
    static bool IsReadyOpen();
    static std::string OpenCountdown();
    static std::string EndCountdown();
    static bool IsEnd();
    static bool HasNewOpen();
    static int DataCount() { return static_cast<int>(JigsawChapters.size()); }
    static void Start();
    static void End();

    // Pieces: one count per chapter, split 9, 16 and 25 over its pictures.
    static int UnCompleteIndex();
    static bool IsComplete(int index, int level);
    static int GetJigsaw(int index);
    static int GetJigsaw(int index, int level);
    static void AddJigsaw(int index);
    static int GetRewardCoins(int index);
    static int Box2Coins();

    // Chapter content; none and "" for an index with no loaded chapter.
    static eng::Ref<eng::Sprite> GetCoverSp(int index);
    static eng::Ref<eng::Sprite> GetJigsawSp(int index, int level);
    static std::string GetTileStr(int index);

    // Reads the jigsaw's keys from the save file.
    static void LoadData();
    // Builds the chapters from the main bundle and the chapter files on disk, in sequence.
    static void LoadRes();
    // Starts the chapter list request and the chapter downloads on the content
    // loader; a second call while they run does nothing.
    static void UpdateChapters();
    static eng::Routine UpdateChaptersRoutine();
    static bool IsUpdatingChapters();
    // Accepted chapter names: "chapter_" and a number from 1, nothing else.
    static bool IsChapterName(const std::string& name);

private:
    static inline eng::RoutineHandle updateRoutine;
    static void SaveJigsaws();
    static void SaveRewardCoins();
};

}  // namespace game
