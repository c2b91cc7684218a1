#pragma once
// The obstacle overlays' templates of the play screen (see PlayScreenObstacles.cpp).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

// Play-panel sprite names of the obstacle overlays ("炸弹-计数" + n is the bomb's count).
inline constexpr const char* kBoomSprite = "特殊玩法-炸弹";
inline constexpr const char* kBoomTips = "特殊玩法-炸弹光";
inline constexpr const char* kFrameSprite = "特殊玩法-数字牌框";
inline constexpr const char* kRedArrow = "特殊玩法-红箭头";
inline constexpr const char* kBlackArrow = "特殊玩法-黑箭头";
inline constexpr const char* kMirrorSprite = "特殊玩法-镜子";
inline constexpr const char* kMirrorLight = "特殊玩法-镜子光";
inline constexpr const char* kMirrorShards = "特殊玩法-镜子碎片";
inline const std::string kMirrorCrack = "特殊玩法-镜子裂纹";
inline constexpr const char* kIcePiece = "特殊玩法-冰块";
inline constexpr const char* kIceChip = "特殊玩法-冰渣";
inline constexpr const char* kRopeBand = "特殊玩法-绳子";
inline constexpr const char* kLockOpen = "特殊玩法-绳子锁开";
inline constexpr const char* kLockClosed = "特殊玩法-绳子锁关";
inline constexpr const char* kLadderSprite = "梯子";
// Chain locks ("特殊玩法-加锁-花色" / "-" / "-颜色" + point are the small-lock icons) and roll-board markers.
inline constexpr const char* kLockChain = "特殊玩法-加锁-锁链";
inline constexpr const char* kLockHead = "特殊玩法-加锁-锁头";
inline constexpr const char* kLockTail = "特殊玩法-加锁-锁尾";
inline constexpr const char* kSmallLockBody = "特殊玩法-加锁-锁体";
inline constexpr const char* kLockChip = "特殊玩法-加锁-碎片";
inline constexpr const char* kLockDust = "特殊玩法-加锁-灰尘";
inline constexpr const char* kCloudSprite = "特殊玩法-加锁-云";
inline constexpr const char* kTreeSprite = "滚动-树";
inline constexpr const char* kRealTreeSprite = "滚动-树冠";
inline constexpr const char* kCheckPointSprite = "滚动-检查点";
inline constexpr const char* kCheckPointRightSprite = "滚动-右检查点";
inline constexpr const char* kEndPointSprite = "滚动-终点";

std::vector<std::string> ObstacleSpriteNames();
// Paints the overlays' sprites into the play-panel atlas.
void AddObstacleSprites(eng::SpriteAtlas& atlas);
// Builds the inactive overlay templates under root and hands them to the
// card generators.
void BuildObstacleTemplates(eng::GameObject* root, eng::SpriteAtlas& atlas);
// The roll-board markers on the HUD: the check points, the tree and the end-marker template.
void BuildRollMarkers(eng::GameObject* hud, eng::SpriteAtlas& atlas);

}  // namespace game
