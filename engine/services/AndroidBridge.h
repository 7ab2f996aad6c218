#pragma once
// The game's door to the phone: whether it runs on Android, the device's API level and the
// vibrator service. On the phone this is a thin layer over JNI; everywhere else there is no
// phone behind it. Each call is one synchronous bridge call on the main thread.
namespace bh {

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual bool IsAndroid() const = 0;
    // android.os.Build.VERSION.SDK_INT, read again on every call; 0 off Android.
    virtual int ApiLevel() = 0;
    // Whether the activity's getSystemService("vibrator") gave a vibrator.
    virtual bool HasVibrator() = 0;
    // android.os.VibrationEffect.DEFAULT_AMPLITUDE; 0 when it cannot be read (below API 26).
    virtual int DefaultAmplitude() = 0;
    // Vibrator.vibrate(long milliseconds): the call that works on every API level.
    virtual void Vibrate(int milliseconds) = 0;
    // Vibrator.vibrate(VibrationEffect.createOneShot(milliseconds, amplitude)): API 26 and up.
    virtual void VibrateOneShot(int milliseconds, int amplitude) = 0;
};

}  // namespace bh
