/*
 * Builds the drawing board's tool panel and turns its touches into two kinds of message. The shape
 * and picture buttons send a number through report() to settingType, while the colour grid and the
 * slider change ballView, which keeps the pen's colour and width and posts its own notification.
 * The grid is drawn from colorSelectModels, and lastIndexPath remembers the chosen swatch. The
 * first colour, width and tool are set in the first layout that finds the panel visible.
 */
#include "Views/GraffitiBoard/GraffitiSettingBoardView.h"

#include "Categories/ColorUtil.h"
#include "Platform/UIKit/UICollectionViewFlowLayout.h"
#include "Views/GraffitiBoard/ColorSwatchCell.h"

namespace {

const char* const kCellIdentifier = "collectionCellID";
constexpr CGFloat kSwatch = 26;
constexpr CGFloat kBall = 40;

struct ShapeImages {
    const char* normal;
    const char* selected;
};
// Indexed by the position of each button in the arrays of setUp() and chooseShape(), so the three
// must keep the same order.
const ShapeImages kShapeImages[] = {{"typePoint.png", "typePoint_select.png"},
                                    {"typeLine.png", "typeLine_select.png"},
                                    {"typeRectangle.png", "typeRectangle_select.png"},
                                    {"typeEllipse.png", "typeEllipse_select.png"}};

std::shared_ptr<UIButton> settingImageButton(CGRect frame, const char* image) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    return button;
}

}  // namespace

// A model's ballColor is an index into this table, and the strings also serve as the swatches'
// names.
const std::vector<std::string>& GraffitiSettingBoardView::colors() {
    static const std::vector<std::string> table{"#e53d3b", "#ef963a", "#eee835", "#86e43c", "#5fdddf",
                                                "#3977e2", "#982de2", "#000000", "#999999", "#cccccc"};
    return table;
}

// The way to make a panel: setUp() needs a shared_ptr that owns the view, which does not exist yet
// inside the constructor.
std::shared_ptr<GraffitiSettingBoardView> GraffitiSettingBoardView::create(CGRect frame) {
    auto view = std::make_shared<GraffitiSettingBoardView>(frame);
    view->setUp();
    return view;
}

GraffitiSettingBoardView::GraffitiSettingBoardView(CGRect frame) : UIView(frame) {
    // One unchosen model for each colour, in table order, so a swatch's position in the grid is
    // also its colour's index.
    for (int i = 0; i < static_cast<int>(colors().size()); ++i) colorSelectModels.push_back({i, false});
}

void GraffitiSettingBoardView::setUp() {
    auto self = std::static_pointer_cast<GraffitiSettingBoardView>(shared_from_this());
    setBackgroundColor(UIColor::whiteColor());
    // Pointers to the members, so that the loop can fill each one. The buttons start at x 15, 60,
    // 105 and 150.
    std::shared_ptr<UIButton>* shapes[] = {&pointButton, &lineButton, &rectangleButton, &ellipseButton};
    void (GraffitiSettingBoardView::*actions[])() = {
        &GraffitiSettingBoardView::pointAction, &GraffitiSettingBoardView::lineAction,
        &GraffitiSettingBoardView::rectangleAction, &GraffitiSettingBoardView::ellipseAction};
    for (int i = 0; i < 4; ++i) {
        *shapes[i] = settingImageButton(CGRectMake(15 + 45 * i, 8, 36, 36), kShapeImages[i].normal);
        (*shapes[i])->addTarget(self, actions[i], UIControlEventTouchUpInside);
        addSubview(*shapes[i]);
    }
    // The pen's width is half the ball's shown width, so a ball of 40 makes the thickest pen 20.
    ballView = std::make_shared<ColorBall>(CGRectMake(255, 6, kBall, kBall));
    addSubview(ballView);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize({kSwatch, kSwatch});
    layout->setMinimumInteritemSpacing(4);
    // Ten swatches of 26 and nine gaps of 4 take 260 + 36 = 296, exactly this width. The height
    // holds a single row, so another colour in the table would need more room.
    collectionView = std::make_shared<UICollectionView>(CGRectMake(12, 54, 296, kSwatch), layout);
    collectionView->setBackgroundColor(UIColor::clearColor());
    // The class must be registered before the grid asks for its first cell, since dequeuing relies
    // on this identifier.
    collectionView->registerClass<ColorSwatchCell>(kCellIdentifier);
    collectionView->setDataSource(self);
    collectionView->setDelegate(self);
    addSubview(collectionView);

    sliderView = std::make_shared<PlimoSlider>(CGRectMake(15, 92, 290, 20));
    // The range 0 to 1 is what ColorBall::setBallSize() scales from: 0 gives three tenths of the
    // ball's size, 1 the whole.
    sliderView->setMinimumValue(0);
    sliderView->setMaximumValue(1);
    sliderView->addTarget(self, &GraffitiSettingBoardView::sliderViewChanged, UIControlEventValueChanged);
    addSubview(sliderView);

    imageSelectView = std::make_shared<UIView>(CGRectMake(0, 122, 320, 50));
    cameraButton = settingImageButton(CGRectMake(60, 5, 80, 40), "camera.png");
    cameraButton->setTitle("拍照", UIControlStateNormal);
    cameraButton->addTarget(self, &GraffitiSettingBoardView::cameraAction, UIControlEventTouchUpInside);
    albumButton = settingImageButton(CGRectMake(180, 5, 80, 40), "album.png");
    albumButton->setTitle("相册", UIControlStateNormal);
    albumButton->addTarget(self, &GraffitiSettingBoardView::albumAction, UIControlEventTouchUpInside);
    imageSelectView->addSubview(cameraButton);
    imageSelectView->addSubview(albumButton);
    addSubview(imageSelectView);
}

void GraffitiSettingBoardView::setShowType(int type) {
    // 0 hides the row of picture buttons and 1 shows it; another value leaves it as it is.
    if (type == 0 || type == 1) imageSelectView->setHidden(type == 0);
}

void GraffitiSettingBoardView::layoutSubviews() {
    // The first choice is made when the panel is first seen, not while its window is hidden.
    if (lastIndexPath || !isVisibleInTree()) return;
    // This also sets lastIndexPath, which makes later layouts return early and so keeps the user's
    // choices from being reset.
    chooseColor(NSIndexPath::indexPathForItem(0, 0));
    ballView->setBallSize(0);
    // Comes last, so the listener finds the colour and width already set when it hears of the
    // tool.
    report(0);
}

void GraffitiSettingBoardView::report(int type) {
    // The callback may be unset, in which case the choice is dropped.
    if (settingType) settingType(type);
}

void GraffitiSettingBoardView::chooseShape(const std::shared_ptr<UIButton>& chosen, int type) {
    const std::shared_ptr<UIButton>* shapes[] = {&pointButton, &lineButton, &rectangleButton, &ellipseButton};
    for (int i = 0; i < 4; ++i) {
        const auto& button = *shapes[i];
        // Every button gets its picture again, so the earlier choice is cleared without being
        // remembered.
        button->setImage(
            UIImage::imageNamed(button == chosen ? kShapeImages[i].selected : kShapeImages[i].normal),
            UIControlStateNormal);
    }
    // These numbers are the panel's own and differ from the types of BaseBrush::brushWithType():
    // the rectangle is 2 here and 4 there, so a listener has to translate them.
    report(type);
}

void GraffitiSettingBoardView::pointAction() {
    chooseShape(pointButton, 0);
}

void GraffitiSettingBoardView::lineAction() {
    chooseShape(lineButton, 1);
}

void GraffitiSettingBoardView::rectangleAction() {
    chooseShape(rectangleButton, 2);
}

void GraffitiSettingBoardView::ellipseAction() {
    chooseShape(ellipseButton, 3);
}

void GraffitiSettingBoardView::cameraAction() {
    // Picture requests share the callback with the shapes, as 4 and 5, but leave the shape
    // buttons' pictures alone.
    report(4);
}

void GraffitiSettingBoardView::albumAction() {
    report(5);
}

void GraffitiSettingBoardView::sliderViewChanged() {
    // The ball works out the pen's width from this and posts the change, so nothing is reported
    // through settingType.
    ballView->setBallSize(sliderView->value());
}

int GraffitiSettingBoardView::collectionViewNumberOfItemsInSection(UICollectionView&, int) {
    return static_cast<int>(colorSelectModels.size());
}

std::shared_ptr<UICollectionViewCell> GraffitiSettingBoardView::collectionViewCellForItemAtIndexPath(
    UICollectionView& view, const NSIndexPath& indexPath) {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath);
    // at() throws for an index outside the models, so the item count must come from the same
    // vector, as it does above.
    const BallColorModel& model = colorSelectModels.at(static_cast<size_t>(indexPath.item()));
    const std::string& color = colors().at(static_cast<size_t>(model.ballColor));
    cell->setBackgroundColor(colorWithHexString(color));
    // The name is what describe() and the accessibility label show; the cell's background alone
    // would not tell them the colour.
    if (auto swatch = std::dynamic_pointer_cast<ColorSwatchCell>(cell)) swatch->setColorName(color);
    cell->layer().cornerRadius = 3;
    cell->setClipsToBounds(true);
    // Cells are reused, so the width must be set to 0 as well as to 3, or an old border would stay
    // on another swatch. ColorSwatchCell also reads this border to tell whether it is selected.
    cell->layer().borderWidth = model.isBallColor ? 3 : 0;
    cell->layer().borderColor = UIColor::colorWithRed(0.74, 0.93, 0.91, 1);
    return cell;
}

void GraffitiSettingBoardView::collectionViewDidSelectItemAtIndexPath(UICollectionView&,
                                                                      const NSIndexPath& indexPath) {
    // A tap takes the same path as the first choice made in layoutSubviews().
    chooseColor(indexPath);
}

void GraffitiSettingBoardView::chooseColor(const NSIndexPath& indexPath) {
    // Refused before anything changes, so a bad index leaves the present choice in place.
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<int>(colorSelectModels.size())) return;
    if (lastIndexPath) {
        // The old mark is cleared before the new one is set. When the chosen swatch is tapped
        // again both are the same model, which goes false and then true and so stays chosen; the
        // other order would leave it unmarked.
        colorSelectModels[static_cast<size_t>(lastIndexPath->item())].isBallColor = false;
        collectionView->reloadItemsAtIndexPaths({*lastIndexPath});
    }
    lastIndexPath = indexPath;
    BallColorModel& model = colorSelectModels[static_cast<size_t>(indexPath.item())];
    // Setting the colour posts the pen notification, even when the same colour is chosen again.
    ballView->setBallColor(colorWithHexString(colors().at(static_cast<size_t>(model.ballColor))));
    model.isBallColor = true;
    // Reloaded after the mark is set, because the cell takes its border from the model.
    collectionView->reloadItemsAtIndexPaths({indexPath});
}
