#pragma once

// The school services' paths and method names that tests and the demo school answer, spelled as
// the wire has them. Written out here, not taken from the app, so that a changed name in the app
// shows as a failed test.
namespace SchoolServices {

inline constexpr char kIndexPath[] = "/Index";
inline constexpr char kSubscribPath[] = "/Subscrib";
inline constexpr char kExamPath[] = "/exam/ApiMobile";
inline constexpr char kPlayInfoPath[] = "/api/video/playinfo";
inline constexpr char kClassListPath[] = "/imserver/class/getmyclass.do";

inline constexpr char kSubjects[] = "GetSubjectByStudent";
inline constexpr char kSubscribedFiles[] = "GetSubscriberFileListByUserId";
inline constexpr char kClassMaterials[] = "GetClassStuffListByStudent";

}  // namespace SchoolServices
