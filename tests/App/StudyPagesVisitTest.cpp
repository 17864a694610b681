/*
 * Checks two study pages across what the app has stored: a comment sent with no connection, and a
 * favourite opened after a channel's file was saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TerminalVisit.h"

TEST_F(TerminalVisitTest, AVideoCommentWrittenOfflineStaysInTheBarAndTheFailureIsTold) {
    const std::vector<Step> online = signedIn({
        {"wait 学习", {}},
        {"row 视频", {"navigation bar \"视频\"", "label \"集合与函数概念\""}},
    });
    std::string transcript = visit(online);
    expectEachScreen(transcript, online);

    // No sign-in steps here: this visit relies on the session and the video list that the first
    // one left. After the send fails, the field must still hold 离线评论 beside the message 网络连接失败, so
    // the text is not lost.
    const std::vector<Step> offline = {
        {"wait 学习", {}},
        {"row 视频", {"navigation bar \"视频\"", "label \"集合与函数概念\""}},
        {"row 集合与函数概念", {"navigation bar \"视频\"", "movie player"}},
        {"tap commentclick", {}},
        {"type \"\" 离线评论", {"field \"离线评论\""}},
        {"enter \"\"", {"field \"离线评论\"", "网络连接失败"}},
    };
    std::string offlineTranscript = visitWithoutSchool(offline);
    expectEachScreen(offlineTranscript, offline);
}

TEST_F(TerminalVisitTest, AFavouriteOpensItsOwnDocumentNotAChannelFilesSavedCopy) {
    // The order matters: the channel's file is opened first so that its saved copy exists when the
    // favourite is opened. The two are told apart by path, sub-601.pdf for the channel's file and
    // /Resources/files/504.pdf for the favourite.
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {"label \"我的订阅\""}},
        {"row 我的订阅", {"navigation bar \"我的订阅\""}},
        {"wait 物理名师订阅号", {}},
        {"row 物理名师订阅号", {"navigation bar \"订阅号\""}},
        {"wait 受力分析专题", {}},
        // Its copy is kept as 601.pdf, by its id and extension.
        {"row 电磁感应易错题精讲", {"web page", "sub-601.pdf\""}},
        {"back", {}},
        {"back", {}},
        {"back", {"label \"我的收藏\""}},
        {"row 我的收藏", {"navigation bar \"我的收藏\""}},
        {"wait 指数函数练习卷", {}},
        {"row 指数函数练习卷", {"web page", "/Resources/files/504.pdf\""}},
    });
    std::string transcript = visit(steps);
    expectEachScreen(transcript, steps);
}
