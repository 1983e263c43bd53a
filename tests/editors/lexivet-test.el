;;; lexivet-test.el --- Emacs's own ispell and flyspell, spelling with lexivet-cli  -*- lexical-binding: t -*-

;; Loaded by the tests that drive a real Emacs: LEXIVET_CLI names the program.

(require 'ispell)
(require 'flyspell)
(require 'cl-lib)

(defun lexivet-test-use-lexivet (&optional dictionary)
  "Spell with lexivet-cli as docs/editors.md sets Emacs up, in DICTIONARY (default en_US).
DICTIONARY may also be one of Emacs's own names, such as \"deutsch8\", or nil for
Emacs's default dictionary."
  (ispell-kill-ispell t)
  (setq ispell-program-name (getenv "LEXIVET_CLI"))
  (setq ispell-local-dictionary-alist
        '(("en_US" "[[:alpha:]]" "[^[:alpha:]]" "['’]" t nil nil utf-8)))
  (setq ispell-dictionary (if (eq dictionary 'default) nil (or dictionary "en_US"))))

(defun lexivet-test-marked ()
  "The words flyspell marks in the current buffer, in order."
  (let (marked)
    (dolist (overlay (overlays-in (point-min) (point-max)))
      (when (overlay-get overlay 'flyspell-overlay)
        (push (cons (overlay-start overlay)
                    (buffer-substring-no-properties (overlay-start overlay)
                                                    (overlay-end overlay)))
              marked)))
    (mapcar #'cdr (sort marked (lambda (a b) (< (car a) (car b)))))))

(defun lexivet-test-flyspell (text)
  "The words `flyspell-buffer' marks in TEXT."
  (with-temp-buffer
    (insert text)
    (text-mode)
    (flyspell-mode 1)
    (flyspell-buffer)
    (lexivet-test-marked)))

(defun lexivet-test-ispell-buffer (text)
  "The words `ispell-buffer' stops at in TEXT, each accepted as if the user pressed space."
  (with-temp-buffer
    (insert text)
    (text-mode)
    (let (stopped)
      (cl-letf (((symbol-function 'ispell-command-loop)
                 (lambda (_miss _guess word _start _end) (push word stopped) nil)))
        (ispell-buffer))
      (nreverse stopped))))

(defun lexivet-test-offered (text word)
  "The corrections `ispell-word' offers for WORD in TEXT."
  (with-temp-buffer
    (insert text)
    (text-mode)
    (goto-char (point-min))
    (search-forward word)
    (let (offered)
      (cl-letf (((symbol-function 'ispell-command-loop)
                 (lambda (miss _guess _word _start _end) (setq offered miss) nil)))
        (ispell-word))
      offered)))

(defun lexivet-test-save-word (text word)
  "Flyspell TEXT, save WORD from its menu as a user does, then the words marked anew."
  (with-temp-buffer
    (insert text)
    (text-mode)
    (flyspell-mode 1)
    (flyspell-buffer)
    (goto-char (point-min))
    (search-forward word)
    (let ((end (point)) (start (- (point) (length word))))
      (flyspell-do-correct 'save nil word start start end start))
    (ispell-pdict-save t)
    (flyspell-buffer)
    (lexivet-test-marked)))

(provide 'lexivet-test)
;;; lexivet-test.el ends here
