/*
 * Turns the job's hook calls into journal entries of the form name.hook, so a test that gives
 * several jobs one journal can check their interleaved order in a single vector, while counts and
 * step times stay with the job.
 */
#pragma once
// A job that writes what happens to it into a shared journal, for the animator tests.
#include <string>
#include <vector>

#include "animation/AnimationJob.h"

class RecordingJob : public AnimationJob {
public:
    enum class OnBeginDoes { Nothing, Stop, Cancel };

    RecordingJob(std::string name, float duration, std::vector<std::string>& journal,
                 OnBeginDoes onBegin = OnBeginDoes::Nothing)
        : AnimationJob(duration), _name(std::move(name)), _journal(journal), _onBegin(onBegin) {
        SetCallback([this] { _journal.push_back(_name + ".callback"); });
    }

    void OnBegin() override {
        ++Begins;
        _journal.push_back(_name + ".begin");
        // The begin entry is already written, so whatever Stop or Cancel records comes after it.
        if (_onBegin == OnBeginDoes::Stop) Stop();
        if (_onBegin == OnBeginDoes::Cancel) Cancel();
    }
    void OnEnd() override {
        ++Ends;
        _journal.push_back(_name + ".end");
    }
    void OnCancel() override {
        _journal.push_back(_name + ".cancel");
        AnimationJob::OnCancel();
    }
    void Step() override {
        StepTimes.push_back(_animationTime);
        _journal.push_back(_name + ".step");
    }

    int Begins = 0;
    int Ends = 0;
    std::vector<float> StepTimes;

private:
    std::string _name;
    // Held by reference: the journal must outlive the job and its callback.
    std::vector<std::string>& _journal;
    OnBeginDoes _onBegin;
};
