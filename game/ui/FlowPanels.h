#pragma once
// The panels the game flow opens or asks, in one include: the tutorial tips,
// the gift after repeated losses and the pack offers.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/render/SpriteAtlas.h"
#include "game/farm/CropAwardType.h"
#include "game/farm/Harvest1Panel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/DaoJu.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WildTipPanel.h"
#include "game/shop/Add5SalePanel.h"
#include "game/shop/EndPropBuyPanel.h"
#include "game/shop/PropSalePanel.h"
