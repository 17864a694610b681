#pragma once

#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

// What the study rows (the shared row, the favourite row) draw alike.
namespace ItemRowParts {

// The unread dot 9 × 9 at y 8, just right of a title narrower than the row allows, else at the
// row's right end; hidden once the item has been opened.
void placeUnreadDot(UIImageView& dot, UILabel& title, bool read);

// A video's cover from the list's cover table entry: a pending lookup (text) changes nothing,
// [cover URL, player id] loads the cover and keeps the id, anything else shows the placeholder
// and clears the id.
void showVideoCover(UIImageView& cover, std::string& playerId, const Value& entry);

}  // namespace ItemRowParts
