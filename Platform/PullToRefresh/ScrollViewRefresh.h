#pragma once

#include <memory>

#include "Platform/PullToRefresh/RefreshAutoFooter.h"
#include "Platform/PullToRefresh/RefreshHeader.h"

// A scroll view's header and footer: each is a subview of the scroll view, set in place of the
// one it had; null removes it.
void setRefreshHeader(UIScrollView& scrollView, const std::shared_ptr<RefreshHeader>& header);
std::shared_ptr<RefreshHeader> refreshHeader(const UIScrollView& scrollView);
void setRefreshFooter(UIScrollView& scrollView, const std::shared_ptr<RefreshAutoFooter>& footer);
std::shared_ptr<RefreshAutoFooter> refreshFooter(const UIScrollView& scrollView);
