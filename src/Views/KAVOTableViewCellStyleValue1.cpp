/*
 * A table row that passes the value-1 style on, ignoring the argument.
 */
#include "Views/KAVOTableViewCellStyleValue1.h"

KAVOTableViewCellStyleValue1::KAVOTableViewCellStyleValue1(UITableViewCellStyle, std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Value1, std::move(reuseIdentifier)) {}
