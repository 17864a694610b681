#pragma once

#include <atomic>
#include <memory>

#include "demo-school/FakeSchoolServer.h"

// The demo school's chat: a small relay under "/chat/" that names the user of a chat token,
// hands out what waits for 王小卡 (a system notice, two comment notices, an update notice, a
// teacher's recommendation, picture and reminder, and a group mention) from the client's second
// ask on, and takes what users send: a message sent again once, what another user sends the
// student reaches her, and 李老师 answers each text she sends him with "收到：" and the text, and
// each picture with "收到：" and its address. Pictures go up to "/chat/upload" (a token and a
// PNG or JPEG, within bounds) and are served at the address the upload answers. Also
// the IM/class server's "message/getinfobyid.do" for the teacher and the classmates who write; the
// teacher's picture; and the comments on the handout the comment notices are about. The teacher
// recommends two of the school's offers, as the catalogue offers them.
namespace DemoSchool {

// `studyTabAsked` turns true once the student's study tab has asked for its statistics.
void seedChat(FakeSchoolServer& server, std::shared_ptr<const std::atomic<bool>> studyTabAsked);

}  // namespace DemoSchool
