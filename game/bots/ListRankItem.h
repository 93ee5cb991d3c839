#pragma once

#include "game/bots/RankItem.h"
#include "game/ui/views/StackedListView.h"

namespace OruBot {

// The rank panel's rows, stacked top-down.
class ListRankItem : public KeloExtension::GUI::StackedListView<RankItem, RankRow> {};

}  // namespace OruBot
