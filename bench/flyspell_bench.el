;;; flyspell_bench.el --- flyspell-buffer over a file, timed  -*- lexical-binding: t -*-

;; emacs --batch -Q -l flyspell_bench.el FILE PROGRAM [ARG...]: turns flyspell on in a buffer
;; of FILE's text with PROGRAM as Emacs's Ispell (ARGs as `ispell-extra-args'), then runs
;; `flyspell-buffer', and prints the milliseconds both took and the number of words marked.
;; lexivet-cli gets the en_US entry of docs/editors.md; Aspell the dictionaries Emacs finds for it.

(require 'flyspell)
(require 'cl-lib)

(let* ((file (pop command-line-args-left))
       (program (pop command-line-args-left)))
  (setq ispell-program-name program
        ispell-extra-args command-line-args-left
        command-line-args-left nil
        flyspell-issue-message-flag nil)
  (when (string-match-p "lexivet" (file-name-nondirectory program))
    (setq ispell-local-dictionary-alist
          '(("en_US" "[[:alpha:]]" "[^[:alpha:]]" "['’]" t nil nil utf-8))
          ispell-dictionary "en_US"))
  (with-temp-buffer
    (let ((coding-system-for-read 'utf-8)) (insert-file-contents file))
    (text-mode)
    (let ((start (float-time)))
      (flyspell-mode 1)
      (flyspell-buffer)
      (princ (format "%.1f %d\n" (* 1000 (- (float-time) start))
                     (cl-count-if (lambda (o) (overlay-get o 'flyspell-overlay))
                                  (overlays-in (point-min) (point-max))))))))

;;; flyspell_bench.el ends here
