/*
 * Titles the order page and sets the request for its web view to load.
 */
#include "View-Models/ClassSignUp/MyOrderCenterViewModel.h"

#include "Models/EnrolmentSite.h"

void MyOrderCenterViewModel::initialize() {
    KAVOWebViewModel::initialize();
    title.set("我的订单");
    request = std::make_shared<URLRequest>(EnrolmentSite::url("/NrvB/Order/OrderList"));
}
