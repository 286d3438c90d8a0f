# Prints each call of the audio engine's music with the frame it came in.
set pagination off
handle SIGSEGV nostop noprint pass
handle SIGBUS nostop noprint pass
handle SIGQUIT nostop noprint pass
set breakpoint pending on
define report
  printf "frame %lu: %s\n", engine::Director::getInstance()->frames_, $arg0
  continue
end
break engine::AudioEngine::playBackgroundMusic
commands
  silent
  report "play music"
end
break engine::AudioEngine::pauseBackgroundMusic
commands
  silent
  report "pause music"
end
break engine::AudioEngine::resumeBackgroundMusic
commands
  silent
  report "resume music"
end
break engine::AudioEngine::pauseAll
commands
  silent
  report "pause all"
end
break engine::AudioEngine::resumeAll
commands
  silent
  report "resume all"
end
run
quit
