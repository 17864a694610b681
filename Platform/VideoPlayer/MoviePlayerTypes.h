#pragma once

// The numbers and names of the system movie player that the hosted-video player extends.
enum MPMoviePlaybackState : int {
    MPMoviePlaybackStateStopped = 0,
    MPMoviePlaybackStatePlaying = 1,
    MPMoviePlaybackStatePaused = 2,
    MPMoviePlaybackStateInterrupted = 3,
    MPMoviePlaybackStateSeekingForward = 4,
    MPMoviePlaybackStateSeekingBackward = 5,
};

enum MPMovieLoadState : unsigned {
    MPMovieLoadStateUnknown = 0,
    MPMovieLoadStatePlayable = 1,
    MPMovieLoadStatePlaythroughOK = 2,
    MPMovieLoadStateStalled = 4,
};

enum MPMovieFinishReason : int {
    MPMovieFinishReasonPlaybackEnded = 0,
    MPMovieFinishReasonPlaybackError = 1,
    MPMovieFinishReasonUserExited = 2,
};

enum MPMovieScalingMode : int { MPMovieScalingModeNone = 0, MPMovieScalingModeAspectFit = 1 };
enum MPMovieControlStyle : int { MPMovieControlStyleNone = 0, MPMovieControlStyleEmbedded = 1 };

// Posted with the player as object.
inline constexpr const char* MPMovieDurationAvailableNotification = "MPMovieDurationAvailableNotification";
inline constexpr const char* MPMoviePlayerLoadStateDidChangeNotification =
    "MPMoviePlayerLoadStateDidChangeNotification";
inline constexpr const char* MPMoviePlayerPlaybackDidFinishNotification =
    "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* MPMoviePlayerPlaybackStateDidChangeNotification =
    "MPMoviePlayerPlaybackStateDidChangeNotification";
// The finish reason, an integer, in the finish notification's user information.
inline constexpr const char* MPMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";
