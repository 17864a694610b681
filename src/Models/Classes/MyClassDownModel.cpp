/*
 * Maps the class statistics and reduces them to the three shares for the rings. Two shares divide
 * a done count by its total; the third comes ready as a percentage text and is only scaled.
 */
#include "Models/Classes/MyClassDownModel.h"

#include "Models/Items/ModelTransformers.h"

namespace {

double shareOf(std::optional<int64_t> done, std::optional<int64_t> total) {
    float all = static_cast<float>(total.value_or(0));
    // A missing total has become 0 above, so this check also keeps the division below from
    // dividing by zero. With 3 done of 4 the result is 0.75; a done count above its total gives
    // more than 1, as nothing caps it here.
    if (all <= 0) return 0;
    return static_cast<float>(done.value_or(0)) / all;
}

}  // namespace

const JsonModelMapping& MyClassDownModel::mapping() {
    // Built at the first call and shared afterwards. The "className" property fills itemClassName,
    // because className() is already the method that names the type.
    static const JsonModelMapping table =
        JsonModelMapping(
            {MODEL_PROPERTY(MyClassDownModel, schoolId), MODEL_PROPERTY(MyClassDownModel, classCode),
             modelProperty<&MyClassDownModel::itemClassName>("className"),
             MODEL_PROPERTY(MyClassDownModel, resCount), MODEL_PROPERTY(MyClassDownModel, resReadCount),
             MODEL_PROPERTY(MyClassDownModel, videoCount), MODEL_PROPERTY(MyClassDownModel, videoViewCount),
             MODEL_PROPERTY(MyClassDownModel, examCount), MODEL_PROPERTY(MyClassDownModel, examPercent)},
            {{"schoolId", "SchoolId"},
             {"classCode", "ClassCode"},
             {"className", "ClassName"},
             {"resCount", "ResCount"},
             {"resReadCount", "ResReadCount"},
             {"videoCount", "VideoCount"},
             {"videoViewCount", "VideoViewCount"},
             {"examCount", "ExamCount"},
             {"examPercent", "ExamPercent"}})
            .transformer("schoolId", {.forward = integerFromText});
    return table;
}

ClassShares classSharesOf(const MyClassDownModel* model) {
    if (!model) return {};
    // The text "85" gives 85 here and a share of 0.85 below; a text that yields no number counts
    // as 0.
    float percent = Value(model->examPercent.value_or("")).numberAs<float>().value_or(0);
    return {shareOf(model->resReadCount, model->resCount), shareOf(model->videoViewCount, model->videoCount),
            percent / 100.0f};
}
